/*
 * Finds where UTF-8 text may be split, using ICU's break iterators. `FindBoundaries` goes to one
 * shared holder, which builds the iterator for a kind when it is first asked for, points it at the
 * caller's bytes, collects the offsets and detaches it again.
 */
#include <host/core/Boundaries.h>
#include <host/core/Errors.h>
#include <host/core/Static.h>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <memory>
#include <mutex>
#include <string>

namespace Host {
namespace {

/// The engine's iterators, each made on first use. An iterator holds the text that it walks, so one caller at a time.
class Iterators {
public:
    std::vector<std::size_t> Find(std::string_view text, BoundaryKind kind) {
        const std::scoped_lock lock(_mutex);
        // A reference to the slot, so a new iterator is kept for later calls. If making it throws,
        // the slot stays empty and the next call tries again.
        auto& iterator = kind == BoundaryKind::Line ? _line : _character;
        if (!iterator) {
            iterator = Make(kind);
        }
        UErrorCode status = U_ZERO_ERROR;
        // Reads the caller's bytes in place, which makes the iterator's positions byte offsets.
        const std::unique_ptr<UText, decltype(&utext_close)> walked(
            utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status), utext_close);
        iterator->setText(walked.get(), status);
        // ICU calls do nothing once the status holds a failure, so this one check covers opening
        // the text too.
        Require(status, "walk a text");
        std::vector<std::size_t> boundaries;
        iterator->first();
        // Starting with `next` skips offset 0, and the size check drops the end. An "e" with
        // U+0301 and then "x" takes 1 + 2 + 1 bytes and yields only 3; an empty text yields
        // nothing.
        for (auto at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next()) {
            if (static_cast<std::size_t>(at) < text.size()) {
                boundaries.push_back(static_cast<std::size_t>(at));
            }
        }
        // The iterator keeps a shallow copy of the text, which must not outlive it.
        iterator->setText(icu::UnicodeString());
        return boundaries;
    }

private:
    static std::unique_ptr<icu::BreakIterator> Make(BoundaryKind kind) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> iterator(
            kind == BoundaryKind::Line ? icu::BreakIterator::createLineInstance(icu::Locale::getJapanese(), status)
                                       : icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        Require(status, "make a break iterator");
        return iterator;
    }

    static void Require(UErrorCode status, const char* what) {
        // Warnings, such as a fallback to default locale data, are not failures and pass.
        if (U_FAILURE(status)) {
            throw InvalidOperationError(std::string("ICU could not ") + what + ": " + u_errorName(status));
        }
    }

    std::mutex _mutex;
    std::unique_ptr<icu::BreakIterator> _line;
    std::unique_ptr<icu::BreakIterator> _character;
};

} // namespace

std::vector<std::size_t> FindBoundaries(std::string_view text, BoundaryKind kind) {
    return Static<Iterators>().Find(text, kind);
}

} // namespace Host
