#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Host {

/// What a boundary separates.
enum class BoundaryKind {
    /// What a reader takes for one character: a letter with its marks, a flag, an emoji sequence.
    Character,
    /// Where a Japanese text may go on to the next line.
    Line,
};

/// The byte offsets of the boundaries strictly inside `text`, in order, by the rules of current Unicode. Malformed
/// bytes read as U+FFFD, one for each malformed sequence, which may be several bytes long, and break as that character
/// does: like any letter it takes the marks that follow it ("\xFF" and U+0301 are one character), and a line breaks
/// beside it only where it may beside a letter.
/// Needs a running engine, which keeps one iterator of each kind, since building one from its rules costs far more
/// than using it. Any thread may call it.
std::vector<std::size_t> FindBoundaries(std::string_view text, BoundaryKind kind);

} // namespace Host
