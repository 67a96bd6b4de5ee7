/*
 * Parses a template's XML into raw elements, and then expands these into a single tree. `XmlFile`
 * does the first step, for included files too, and `Expander` the second. The definitions directly
 * under the root are gathered first, following includes where they stand, and only then is the
 * rest expanded, so an element may use a style or a fragment that is defined further down.
 * Problems found on the way are raised as a `TemplateError` that names the file and the line.
 */
#include <host/core/Format.h>
#include <host/core/Resources.h>
#include <host/ui/Template.h>
#include <host/ui/TemplateElement.h>

#include <pugixml.hpp>

#include <algorithm>
#include <set>

namespace Host::Ui {
namespace {

using Element = TemplateElement;
using Elements = std::vector<Element>;
using Values = std::map<std::string, std::string, std::less<>>;
/// What an expansion refers to lives in the file being read or in an included file, which it keeps.
using Definitions = std::map<std::string_view, const Element*, std::less<>>;

// Bounds three recursions: elements within elements in a file, styles that use styles, and
// expansion. A style or fragment that uses itself thus ends in an error and not in a stack
// overflow.
constexpr int MaxDepth = 100;
/// Room for the attributes of an element with its styles, so that they are not moved again with each one.
constexpr std::size_t AttributesAtMost = 16;

// Replaces the attribute, which moves it to the end. An empty value only removes it, which keeps
// the rule that a finished element has no empty attributes.
void Set(Element& element, std::string_view name, std::string value) {
    std::erase_if(element.Attributes, [&](const auto& attribute) { return attribute.Name == name; });
    if (!value.empty()) {
        element.Attributes.push_back({std::string(name), std::move(value)});
    }
}

/// An element's content without the indentation of its lines.
std::string Unindent(std::string_view text) {
    std::vector<std::string> lines;
    for (auto line : Split(text, '\n')) {
        // A line of blanks alone gives `npos`, which the minimum turns into its whole length, so
        // it becomes empty.
        line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
        lines.emplace_back(line);
    }
    return Join(lines, "\n");
}

/// A file as it is written: empty attributes are kept, and components are children like any other.
class XmlFile {
public:
    XmlFile(std::string_view file, std::string_view bytes)
        : _file(std::make_shared<const std::string>(file)), _bytes(bytes) {
        for (std::size_t line = bytes.find('\n'); line != std::string_view::npos; line = bytes.find('\n', line + 1)) {
            _lineEnds.push_back(static_cast<std::ptrdiff_t>(line));
        }
    }

    Element Read() const {
        pugi::xml_document document;
        const auto result = document.load_buffer(_bytes.data(), _bytes.size(),
                                                 pugi::parse_default | pugi::parse_trim_pcdata, pugi::encoding_utf8);
        if (!result) {
            throw TemplateError(Format("{0}:{1}: {2}.", *_file, LineOf(result.offset), result.description()));
        }
        Element root = Read(document.document_element(), 0);
        if (root.Kind != "Template") {
            root.Fail("stands where <Template> is expected");
        }
        return root;
    }

private:
    Element Read(pugi::xml_node node, int depth) const {
        Element element{node.name(), _file, LineOf(node.offset_debug())};
        if (depth > MaxDepth) {
            element.Fail("is nested too deeply");
        }
        for (const auto attribute : node.attributes()) {
            // Not through `Set`, which would drop empty values: on a fragment, `Title=""` declares
            // a parameter without a fallback, and `{Title}` is known only if it stays.
            element.Attributes.push_back({attribute.name(), attribute.value()});
        }
        for (const auto child : node.children()) {
            if (child.type() == pugi::node_element) {
                element.Children.push_back(Read(child, depth + 1));
            } else {
                // Text becomes the attribute `text`, in place of a written one. Of several pieces
                // between child elements, the last one stays.
                Set(element, "text", Unindent(child.value()));
            }
        }
        return element;
    }

    /// Every element is given one, so the lines are not counted anew for each.
    std::size_t LineOf(std::ptrdiff_t offset) const {
        return std::ranges::lower_bound(_lineEnds, offset) - _lineEnds.begin() + 1;
    }

    std::shared_ptr<const std::string> _file;
    // Only a view, so the caller's bytes have to outlive the reader. The elements it returns hold
    // copies.
    std::string_view _bytes;
    std::vector<std::ptrdiff_t> _lineEnds;
};

/// A file that templates include, as it is written. Read once, as the shared styles are included by every dialog.
struct IncludedFile {
    Element Written;
};

/// Works styles, constants and fragments into the elements that use them.
class Expander {
public:
    Element ExpandFile(const std::string& file, const std::string& bytes) {
        // Has to live until the expansion is done, since the styles and fragments found in it are
        // kept as pointers to its children.
        const Element written = XmlFile(file, bytes).Read();
        // Counts as included from the start, so that a file that includes this one in turn does
        // not read it again.
        _included.insert(file);
        Element holder;
        Scope scope;
        for (const Element* element : Define(written)) {
            Expand(*element, scope, holder);
        }
        // Checked after expansion, because a fragment at the top may give no element or several,
        // and a component there has no element to belong to.
        if (holder.Children.size() != 1 || !holder.Components.empty()) {
            written.Fail("must have exactly one element beside its definitions");
        }
        return std::move(holder.Children.front());
    }

private:
    /// What a use of a fragment hands to it.
    struct Scope {
        Values Parameters{};
        Elements Unplaced;
    };

    /// Takes the definitions, and gives what else there is.
    std::vector<const Element*> Define(const Element& file) {
        std::vector<const Element*> others;
        for (const Element& element : file.Children) {
            if (element.Kind == "Include") {
                Include(element);
            } else if (element.Kind == "Constants") {
                for (const auto& [name, value] : element.Attributes) {
                    // Worked out at once, so a constant sees only those above it: after `Gap="8"`,
                    // `Wide="{Gap}0"` is 80. A later definition of the same name replaces the
                    // earlier one.
                    _constants[name] = Substitute(value, {});
                }
            } else if (element.Kind == "Style" || element.Kind == "Fragment") {
                (element.Kind == "Style" ? _styles : _fragments)[element.ValueOf("name")] = &element;
            } else {
                others.push_back(&element);
            }
        }
        return others;
    }

    void Include(const Element& include) {
        const std::string file = std::string(include.ValueOf("path")) + ".xml";
        // The name is entered before the file is read, so two files that include each other come
        // to an end, and one included along two ways is taken once.
        if (!_included.insert(file).second) {
            return;
        }
        const auto read = Resources::Load<IncludedFile>(
            file, [&file](const std::string& bytes) { return IncludedFile{XmlFile(file, bytes).Read()}; });
        if (!read) {
            include.Fail(Format("names {0}, which does not exist", file));
        }
        // Kept before its definitions are taken, since these point into it.
        _includes.push_back(read);
        if (const auto others = Define(read->Written); !others.empty()) {
            others.front()->Fail("is not a definition, and an included file holds nothing else");
        }
    }

    /// Braces around anything but a known name stay as they are.
    std::string Substitute(std::string_view text, const Values& parameters) const {
        if (text.find('{') == std::string_view::npos) {
            return std::string(text);
        }
        std::string result;
        for (std::size_t open = 0; (open = text.find('{')) != std::string_view::npos;) {
            result += text.substr(0, open);
            text.remove_prefix(open + 1);
            // Without a closing brace the name is all the remaining text, which the size check
            // below tells apart. After an unknown name only its brace is passed, so the search
            // goes on inside it: with `Gap` as 8, `{{Gap}` gives `{8`. Values put in are not
            // searched again.
            const auto name = text.substr(0, text.find('}'));
            const auto known = name.size() < text.size() ? Lookup(name, parameters) : nullptr;
            result += known ? *known : "{";
            text.remove_prefix(known ? name.size() + 1 : 0);
        }
        return result += text;
    }

    /// A parameter of the fragment, or else a constant.
    const std::string* Lookup(std::string_view name, const Values& parameters) const {
        // Parameters come first, so one hides a constant of the same name, even when it is empty.
        for (const Values* values : {&parameters, &_constants}) {
            if (const auto found = values->find(name); found != values->end()) {
                return &found->second;
            }
        }
        return nullptr;
    }

    /// Sets on `target` the attributes of the styles that `source` lists, and then its own.
    void ApplyAttributes(const Element& source, const Values& parameters, Element& target, int depth = 0) const {
        // Styles apply from left to right, and each applies those that it lists before its own
        // attributes, so the last to set a name wins. If `Big` sets Size 20 and `Red` sets Color
        // red, an element with both and its own Size 24 gets red and 24.
        if (const auto listed = source.ValueOf("style"); !listed.empty()) {
            const std::string styles = Substitute(listed, parameters);
            for (const auto name : Split(styles, ' ')) {
                if (const auto style = _styles.find(name); style != _styles.end() && depth < MaxDepth) {
                    // A style gets no parameters, so it can refer to constants alone.
                    ApplyAttributes(*style->second, {}, target, depth + 1);
                } else if (!name.empty()) {
                    source.Fail(Format("uses the style '{0}', which is unknown or uses itself", name));
                }
            }
        }
        for (const auto& [name, written] : source.Attributes) {
            if (name == "style" || (name == "name" && source.Kind == "Style")) {
                continue;
            }
            // An empty value is passed over and does not clear what a style has set.
            if (std::string value = Substitute(written, parameters); !value.empty()) {
                Set(target, name, std::move(value));
            }
        }
    }

    void Expand(const Element& written, Scope& scope, Element& parent) {
        // Fragments count as well as nesting. A failure leaves the count raised, which does not
        // matter, as the expander serves a single parse.
        if (++_depth > MaxDepth) {
            written.Fail("is nested too deeply, or is a fragment that uses itself");
        }
        if (written.Kind == "Slot") {
            FillSlot(written.ValueOf("name"), scope.Unplaced, parent);
        } else if (const auto fragment = _fragments.find(written.Kind); fragment != _fragments.end()) {
            Use(*fragment->second, written, scope, parent);
        } else {
            // Keeps the place where it was written, so that an element from a fragment reports the
            // fragment's line.
            Element element{written.Kind, written.File, written.Line};
            element.Attributes.reserve(AttributesAtMost);
            ApplyAttributes(written, scope.Parameters, element);
            element.Attributes.shrink_to_fit();
            element.Children.reserve(written.Children.size());
            ExpandChildren(written, scope, element);
            (element.Kind == "Component" ? parent.Components : parent.Children).push_back(std::move(element));
        }
        --_depth;
    }

    void ExpandChildren(const Element& written, Scope& scope, Element& parent) {
        for (const Element& child : written.Children) {
            Expand(child, scope, parent);
        }
    }

    static void FillSlot(std::string_view slot, Elements& unplaced, Element& parent) {
        // Takes all the elements out and puts back those for other slots, in their order. An
        // element without a `slot` goes to the slot without a name, and a second slot of the same
        // name finds nothing left.
        for (Element& element : std::exchange(unplaced, {})) {
            if (element.ValueOf("slot") == slot) {
                Set(element, "slot", "");
                parent.Children.push_back(std::move(element));
            } else {
                unplaced.push_back(std::move(element));
            }
        }
    }

    void Use(const Element& fragment, const Element& written, Scope& outer, Element& parent) {
        Element use{written.Kind, written.File, written.Line};
        ApplyAttributes(written, outer.Parameters, use);
        // Expanded in the scope of the place that writes them: parameters and slots among these
        // children are those of the surrounding fragment, not of the one used here.
        ExpandChildren(written, outer, use);

        Scope scope{.Unplaced = std::move(use.Children)};
        // Parameters are taken out of the use, and what remains goes to the fragment's root. With
        // `Gap="4"` on the fragment, a use with `Gap="8" Color="red"` makes `{Gap}` 8 and hands on
        // only the color. An empty value counts as not given.
        for (const auto& [name, fallback] : fragment.Attributes) {
            const auto given = use.ValueOf(name);
            scope.Parameters[name] = given.empty() ? Substitute(fallback, {}) : std::string(given);
            Set(use, name, "");
        }
        // An index and not a reference, because the children added next may move the vector's
        // storage.
        const std::size_t first = parent.Children.size();
        ExpandChildren(fragment, scope, parent);
        if (!scope.Unplaced.empty()) {
            scope.Unplaced.front().Fail(Format("has no slot to go to in <{0}>", use.Kind));
        }
        if (first < parent.Children.size()) {
            Element& root = parent.Children[first];
            // They override the root's own. A `slot` on the use gets there this way too, so a
            // fragment can itself be placed in a slot of another.
            for (const auto& [name, value] : use.Attributes) {
                Set(root, name, value);
            }
            std::ranges::move(use.Components, std::back_inserter(root.Components));
        }
    }

    std::set<std::string> _included;
    std::vector<std::shared_ptr<const IncludedFile>> _includes;
    Values _constants;
    Definitions _styles;
    Definitions _fragments;
    int _depth = 0;
};

} // namespace

TemplateElement TemplateElement::Parse(const std::string& file, const std::string& bytes) {
    return Expander().ExpandFile(file, bytes);
}

// The view points into the attribute, so it holds only until the attributes change.
std::string_view TemplateElement::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(Attributes, name, &Attribute::Name);
    return found == Attributes.end() ? std::string_view() : found->Value;
}

void TemplateElement::Fail(std::string_view problem) const {
    // Components all have the same kind, so the message names their type instead. It adds the full
    // stop itself: `a.xml:3: <Row> is nested too deeply.`
    throw TemplateError(Format("{0}:{1}: <{2}> {3}.", File ? *File : std::string(), Line,
                               Kind == "Component" ? ValueOf("type") : Kind, problem));
}

} // namespace Host::Ui
