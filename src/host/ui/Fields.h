#pragma once

#include <host/ui/Color.h>
#include <host/ui/Geometry.h>
#include <host/ui/Sprite.h>
#include <host/ui/Template.h>

#include <initializer_list>
#include <span>

namespace Host::Ui {

/// Which objects a component's fields were bound to. It lies beside the component, for tools that press by field name.
struct BoundFields final : Component {
    struct Field {
        std::string Name;
        std::vector<Ref<SceneObject>> Objects;
    };

    std::string_view ComponentName;
    std::vector<Field> Fields;
};

/// What a template says about one component, which takes its fields from it:
///
///     void NoticeDialog::Bind(Ui::Fields& fields) {
///         fields.Required("_closeButton", _closeButton);
///         fields.Optional("_delay", _delay);
///     }
///
/// A value is an attribute: bool, int, float, std::string, Vector2, Vector3, Margins, Color, or the resource path of a
/// Sprite, a TexturePtr or a Template. A std::vector<Sprite> has blanks between its paths.
///
/// A `Ref` to a `SceneObject` or to a component is bound to the element whose id the attribute gives, and without the
/// attribute to the one whose id is the field's name. The search starts inside the component's own element and widens
/// from there, so each use of a fragment finds its own parts. A std::vector of them lists ids with blanks between, and
/// takes every element of each id in order.
///
/// Whatever is missing, malformed or left over raises `TemplateError`.
class Fields {
public:
    /// An object of the tree that is being built. They are listed parents first.
    struct Node {
        SceneObject* Object;
        std::string_view Id;
        std::size_t Parent;
        /// Past its last descendant.
        std::size_t End{};
    };

    Fields(const TemplateElement& element, const std::vector<Node>& nodes, std::size_t node,
           const ComponentKinds& kinds);

    template <class T>
    void Required(std::string_view name, T& field) {
        if (!Optional(name, field)) {
            Fail(name, "is missing");
        }
    }

    /// Leaves the field as it is when the template says nothing about it, and tells whether it did say something.
    template <class T>
    bool Optional(std::string_view name, T& field) {
        const std::string_view text = Take(name);
        if (!text.empty()) {
            Parse(name, text, field);
        }
        return !text.empty();
    }

    template <class T>
    bool Optional(std::string_view name, Ref<T>& field) {
        const auto objects = Find(name);
        if (objects.size() > 1) {
            Fail(name, "matches more than one element");
        }
        if (!objects.empty()) {
            field = As<T>(name, *objects.front());
        }
        return !objects.empty();
    }

    template <class T>
    bool Optional(std::string_view name, std::vector<Ref<T>>& field) {
        const auto objects = Find(name);
        for (const auto& object : objects) {
            field.push_back(As<T>(name, *object));
        }
        return !objects.empty();
    }

    /// A list that must have exactly `count` entries.
    template <class T>
    void Required(std::string_view name, std::vector<T>& field, std::size_t count) {
        Required(name, field);
        if (field.size() != count) {
            Fail(name, "must have " + std::to_string(count) + " entries");
        }
    }

    /// An optional enumeration, whose values from zero on have these names.
    template <class Enum>
    bool Choice(std::string_view name, Enum& field, std::initializer_list<std::string_view> names) {
        const std::string_view text = Take(name);
        if (!text.empty()) {
            field = static_cast<Enum>(Choose(name, text, names));
        }
        return !text.empty();
    }

    /// The text of an attribute, empty when the template leaves it out. From now on it counts as asked for.
    std::string_view Take(std::string_view name) {
        return (_names & NameBit(name)) == 0 ? std::string_view() : TakeListed(name);
    }
    /// Whether the template gives the attribute, which is still to be asked for.
    bool Has(std::string_view name) const { return (_names & NameBit(name)) != 0 && IsListed(name); }

    [[noreturn]] void Fail(std::string_view name, std::string_view problem) const;

    /// For the builder: raises if an attribute was not asked for, and gives the fields that were bound to objects.
    std::vector<BoundFields::Field> Finish();

private:
    template <class T>
    Ref<T> As(std::string_view name, SceneObject& object) const {
        if constexpr (std::same_as<T, SceneObject>) {
            return object;
        } else {
            T* component = object.Get<T>();
            if (!component) {
                Fail(name, "is bound to an element of the wrong kind");
            }
            return component;
        }
    }

    /// One of 64 bits, from the length and three letters of a name. Inline, so that it folds for a literal.
    static constexpr std::uint64_t NameBit(std::string_view name) {
        std::size_t hash = name.size() * 12;
        if (!name.empty()) {
            const auto letter = [name](std::size_t i) { return static_cast<unsigned char>(name[i]); };
            hash += letter(0) * 5 + letter(name.size() - 1) * 4 + letter(name.size() / 2);
        }
        return std::uint64_t{1} << (hash % 64);
    }

    std::string_view TakeListed(std::string_view name);
    bool IsListed(std::string_view name) const;
    /// The index of the text among the names.
    std::size_t Choose(std::string_view name, std::string_view text,
                       std::initializer_list<std::string_view> names) const;
    /// Valid until the next search.
    std::span<const Ref<SceneObject>> Find(std::string_view name);
    bool FindNearest(std::string_view id, std::vector<Ref<SceneObject>>& found) const;

    void Parse(std::string_view name, std::string_view text, bool& field) const;
    void Parse(std::string_view name, std::string_view text, int& field) const;
    void Parse(std::string_view name, std::string_view text, float& field) const;
    void Parse(std::string_view name, std::string_view text, Vector2& field) const;
    void Parse(std::string_view name, std::string_view text, Vector3& field) const;
    void Parse(std::string_view name, std::string_view text, Margins& field) const;
    void Parse(std::string_view name, std::string_view text, Color& field) const;
    void Parse(std::string_view name, std::string_view text, TexturePtr& field) const;
    void Parse(std::string_view name, std::string_view text, Sprite& field) const { Parse(name, text, field.Texture); }
    void Parse(std::string_view name, std::string_view text, std::vector<Sprite>& field) const;
    void Parse(std::string_view name, std::string_view text, Template& field) const;
    static void Parse(std::string_view /*name*/, std::string_view text, std::string& field) { field = text; }

    const TemplateElement* _element;
    const std::vector<Node>* _nodes;
    std::size_t _node;
    const ComponentKinds* _kinds;
    /// One bit for each attribute that was asked for.
    std::uint64_t _taken = 0;
    /// A bit for a hash of each attribute's name. Most fields that a component asks about are absent, and this
    /// answers that without comparing names.
    std::uint64_t _names = 0;
    std::vector<BoundFields::Field> _bound;
};

} // namespace Host::Ui
