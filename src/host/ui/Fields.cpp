/*
 * Turns the attributes of one template element into typed values and object references. Take looks
 * an attribute up and marks it as asked for, and the Parse overload for the field's type converts
 * its text or fails with the field's name. References go through Find instead, which searches the
 * node tree for ids and records what it bound. Finish comes last: it refuses attributes that
 * nobody asked for and hands the record over. The element, nodes and kinds are kept as pointers,
 * so they must outlive this object.
 */
#include <host/core/Format.h>
#include <host/ui/Fields.h>
#include <host/ui/TemplateElement.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace Host::Ui {
namespace {

// The number of bits in `_taken`. Attributes beyond it can be neither taken nor accepted, so
// Finish refuses an element that has more.
constexpr std::size_t MaxAttributes = 64;

/// Cuts the first word off `text`; empty when there is none left.
std::string_view NextWord(std::string_view& text) {
    // With only blanks left the search gives npos, which the minimum turns into the whole length.
    // Only the space character separates words: "  12 4" gives "12" and leaves " 4".
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
    const auto word = text.substr(0, text.find(' '));
    text.remove_prefix(word.size());
    return word;
}

template <class T>
bool ParseNumber(std::string_view text, T& number) {
    if constexpr (std::is_floating_point_v<T>) {
        // Most sizes in a template are small whole numbers, which a float holds exactly.
        constexpr std::size_t ExactDigits = 6;
        // Six digits reach 999999, well below 2^24, up to which a float holds every whole number.
        // Signs, points and longer texts take the general way below.
        if (!text.empty() && text.size() <= ExactDigits &&
            std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
            int whole = 0;
            for (const char digit : text) {
                whole = whole * 10 + (digit - '0');
            }
            number = static_cast<T>(whole);
            return true;
        }
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up, so "12px" fails, and so does "1.5" for an int. The last test
    // refuses "inf" and "nan", which from_chars accepts for a float.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(number);
}

/// Reads up to `N` numbers. Fewer are repeated to fill the array, if they divide it evenly.
template <std::size_t N>
bool ParseNumbers(std::string_view text, std::array<float, N>& numbers) {
    std::size_t count = 0;
    for (auto word = NextWord(text); !word.empty(); word = NextWord(text)) {
        if (count == N || !ParseNumber(word, numbers[count])) {
            return false;
        }
        ++count;
    }
    // For four margins "10 5" becomes 10 5 10 5. "1 2 3" is filled up too, but refused below
    // because 4 % 3 is not zero. Testing the count first there also avoids a division by zero for
    // blank text.
    for (std::size_t i = count; count > 0 && i < N; ++i) {
        numbers[i] = numbers[i - count];
    }
    return count > 0 && N % count == 0;
}

} // namespace

Fields::Fields(const TemplateElement& element, const std::vector<Node>& nodes, std::size_t node,
               const ComponentKinds& kinds)
    : _element(&element), _nodes(&nodes), _node(node), _kinds(&kinds) {
    for (const auto& attribute : element.Attributes) {
        _names |= NameBit(attribute.Name);
    }
}

void Fields::Fail(std::string_view name, std::string_view problem) const {
    _element->Fail(Format("field '{0}' {1}", name, problem));
}

std::vector<BoundFields::Field> Fields::Finish() {
    for (std::size_t i = 0; i < _element->Attributes.size(); ++i) {
        // The limit is tested first because shifting a 64-bit value by 64 or more is undefined.
        if (i >= MaxAttributes || (_taken >> i & 1) == 0) {
            Fail(_element->Attributes[i].Name, "is unknown");
        }
    }
    return std::move(_bound);
}

std::string_view Fields::TakeListed(std::string_view name) {
    const auto& attributes = _element->Attributes;
    for (std::size_t i = 0; i < std::min(attributes.size(), MaxAttributes); ++i) {
        if (attributes[i].Name == name) {
            // Only the first attribute of that name is marked, so a repeated one is left over for
            // Finish to refuse. One with an empty value is marked as well, though callers treat it
            // as absent.
            _taken |= std::uint64_t{1} << i;
            return attributes[i].Value;
        }
    }
    return {};
}

bool Fields::IsListed(std::string_view name) const {
    return !_element->ValueOf(name).empty();
}

std::size_t Fields::Choose(std::string_view name, std::string_view text,
                           std::initializer_list<std::string_view> names) const {
    const auto* found = std::ranges::find(names, text);
    if (found == names.end()) {
        Fail(name, "must be one of: " + Join({names.begin(), names.end()}, ", "));
    }
    // The position becomes the enumeration's value in Choice, so the names must stand in its
    // order: "center" among "left", "center", "right" gives 1.
    return found - names.begin();
}

std::span<const Ref<SceneObject>> Fields::Find(std::string_view name) {
    std::vector<Ref<SceneObject>> found;
    auto ids = Take(name);
    // Only a "Component" element falls back to the field's own name as the id. Finding nothing
    // that way is no error here, whereas an id that was written out must exist.
    if (ids.empty() && _element->Kind == "Component") {
        FindNearest(name, found);
    }
    for (auto id = NextWord(ids); !id.empty(); id = NextWord(ids)) {
        if (!FindNearest(id, found)) {
            Fail(name, Format("names the id '{0}', which no element has", id));
        }
    }
    if (found.empty()) {
        return {};
    }
    return _bound.emplace_back(BoundFields::Field{std::string(name), std::move(found)}).Objects;
}

bool Fields::FindNearest(std::string_view id, std::vector<Ref<SceneObject>>& found) const {
    const auto& nodes = *_nodes;
    const std::size_t before = found.size();
    // A node and its descendants fill the range from its index up to End. If node 5 ends at 8 and
    // its parent 2 ends at 10, 5 to 7 are searched first, then 2 to 9, and so on up to the root at
    // 0. The first range with a match ends the search, but gives all its matches.
    for (std::size_t scope = _node;; scope = nodes[scope].Parent) {
        for (std::size_t i = scope; i < nodes[scope].End; ++i) {
            if (nodes[i].Id == id) {
                found.emplace_back(nodes[i].Object);
            }
        }
        // Compared with the count at the start, since `found` may already hold the objects of
        // earlier ids.
        if (found.size() > before || scope == 0) {
            return found.size() > before;
        }
    }
}

void Fields::Parse(std::string_view name, std::string_view text, bool& field) const {
    if (text != "true" && text != "false") {
        Fail(name, "must be true or false");
    }
    field = text == "true";
}

void Fields::Parse(std::string_view name, std::string_view text, int& field) const {
    if (!ParseNumber(text, field)) {
        Fail(name, "must be a whole number");
    }
}

void Fields::Parse(std::string_view name, std::string_view text, float& field) const {
    if (!ParseNumber(text, field)) {
        Fail(name, "must be a number");
    }
}

void Fields::Parse(std::string_view name, std::string_view text, Vector2& field) const {
    std::array<float, 2> numbers{};
    if (!ParseNumbers(text, numbers)) {
        Fail(name, "must be one or two numbers");
    }
    field = {numbers[0], numbers[1]};
}

void Fields::Parse(std::string_view name, std::string_view text, Vector3& field) const {
    std::array<float, 3> numbers{};
    if (!ParseNumbers(text, numbers)) {
        Fail(name, "must be one or three numbers");
    }
    field = {numbers[0], numbers[1], numbers[2]};
}

void Fields::Parse(std::string_view name, std::string_view text, Margins& field) const {
    std::array<float, 4> numbers{};
    if (!ParseNumbers(text, numbers)) {
        Fail(name, "must be one, two or four numbers");
    }
    field = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void Fields::Parse(std::string_view name, std::string_view text, Color& field) const {
    const auto color = ParseHtmlColor(text);
    if (!color) {
        Fail(name, Format("must be a colour such as #RRGGBB, not '{0}'", text));
    }
    field = *color;
}

void Fields::Parse(std::string_view name, std::string_view text, TexturePtr& field) const {
    // Turns a loading error into a failure that names the field. A null texture is a separate
    // case, reported as a missing picture.
    try {
        field = LoadTexture(std::string(text));
    } catch (const InvalidOperationError& error) {
        Fail(name, Format("cannot be loaded ({0})", error.what()));
    }
    if (!field) {
        Fail(name, Format("names the picture {0}, which does not exist", text));
    }
}

void Fields::Parse(std::string_view name, std::string_view text, std::vector<Sprite>& field) const {
    // The listed pictures replace any defaults rather than adding to them.
    field.clear();
    for (auto path = NextWord(text); !path.empty(); path = NextWord(text)) {
        Parse(name, path, field.emplace_back());
    }
}

void Fields::Parse(std::string_view name, std::string_view text, Template& field) const {
    field = Template::Load(std::string(text), *_kinds);
    if (!field) {
        Fail(name, Format("names the template {0}, which does not exist", text));
    }
}

} // namespace Host::Ui
