/*
 * Builds scene objects from a parsed template. Template::Load parses the XML, and Instantiate
 * creates the root object and hands it to a Builder. The Builder walks the tree, creating objects
 * and attaching components while it notes which set of attributes each component is to be bound
 * to. Binding starts only when the whole tree exists, and CreateAttached follows once every field
 * is bound. If any step raises, the root is destroyed and the error passed on.
 */
#include <host/core/Format.h>
#include <host/core/Resources.h>
#include <host/ui/Canvas.h>
#include <host/ui/Dropdown.h>
#include <host/ui/Fields.h>
#include <host/ui/ScrollView.h>
#include <host/ui/TemplateElement.h>

#include <array>

namespace Host::Ui {
namespace {

// The first four stand in the same order as the names that AttachOwn gives to Choice; CenteredRow
// has no name there and so comes last.
enum class Arrangement { Row, Column, Stack, None, CenteredRow };

struct ElementKind {
    /// Without `Create` when the element has no component of its own.
    ComponentKind Component;
    Arrangement Children = Arrangement::None;
    bool MayHavePanel = true;
};

// Scroll has no arrangement because ScrollView is itself a LineGroup. Kinds without a component,
// such as Box, get just what their attributes and arrangement call for.
constexpr std::array ElementKinds{
    ElementKind{{"Box"}},
    ElementKind{{"Row"}, Arrangement::Row},
    ElementKind{{"Column"}, Arrangement::Column},
    ElementKind{{"Stack"}, Arrangement::Stack},
    ElementKind{ComponentKind::Of<Label>("Text"), Arrangement::None, false},
    ElementKind{ComponentKind::Of<Image>("Image"), Arrangement::None, false},
    ElementKind{ComponentKind::Of<Button>("Button"), Arrangement::CenteredRow},
    ElementKind{ComponentKind::Of<Toggle>("Toggle"), Arrangement::Row},
    ElementKind{ComponentKind::Of<Dropdown>("Dropdown"), Arrangement::Row},
    ElementKind{ComponentKind::Of<ScrollView>("Scroll")},
    ElementKind{ComponentKind::Of<Canvas>("Canvas")},
};

constexpr auto ToggleGroupKind = ComponentKind::Of<ToggleGroup>("ToggleGroup");

bool SaysHowLarge(const TemplateElement::Attribute& attribute) {
    const std::string_view name = attribute.Name;
    switch (name.empty() ? '\0' : name.back()) { // Most attributes are told apart by their last letter.
    case 'h':
        // The width of an outline belongs to the panel and says nothing about the element's size.
        return name == "width" || (name.ends_with("Width") && name != "outlineWidth");
    case 't':
        return name == "height" || name.ends_with("Height");
    case 'f':
        return name == "alignSelf";
    default:
        return false;
    }
}

/// Makes all objects and components first and binds them afterwards, since a field may name any element.
class Builder {
public:
    explicit Builder(const ComponentKinds& kinds) : _kinds(kinds) {}

    void Build(const TemplateElement& root, SceneObject& object) {
        std::size_t elements = 0;
        std::size_t components = 0;
        Count(root, elements, components);
        // Count gives the exact number of nodes and of field sets, one for each element and
        // component, so neither vector reallocates while references into it are in use. The figure
        // for _unbound is only an estimate, and it may grow.
        _nodes.reserve(elements);
        _fields.reserve(elements + components);
        _unbound.reserve(elements * 4 + components); // A rectangle and a few more on most elements.
        // The root will be node 0, though its node is added only in Make.
        const std::size_t own = Open(root, 0);
        Make(root, object, 0, own);
        // Binds in the order of attachment. Components that came from an element's own attributes
        // share one set.
        for (const auto& [component, bind, fields] : _unbound) {
            bind(*component, _fields[fields].Values);
        }
        // Finish has to wait until all components are bound, since several may read from the same
        // set.
        for (auto& [values, record] : _fields) {
            auto bound = values.Finish();
            if (record) {
                record->Fields = std::move(bound);
            }
        }
    }

private:
    struct FieldSet {
        // The attributes still to be read; Finish turns them into the bound fields.
        Fields Values;
        /// Null for the attributes of an element.
        BoundFields* Record = nullptr;
    };

    struct Unbound {
        // Not owned: the scene object holds the component.
        Component* Target;
        void (*Bind)(Component&, Fields&);
        // An index into _fields.
        std::size_t FieldSet;
    };

    static void Count(const TemplateElement& element, std::size_t& elements, std::size_t& components) {
        ++elements;
        components += element.Components.size();
        for (const auto& child : element.Children) {
            Count(child, elements, components);
        }
    }

    /// `own` is the set of the element's attributes, which is opened before its object exists, for the id.
    void Make(const TemplateElement& element, SceneObject& object, std::size_t parent, std::size_t own) {
        // Nodes are numbered parent first, then each child with all its descendants.
        const std::size_t node = _nodes.size();
        _nodes.push_back({&object, _fields[own].Values.Take("id"), parent});
        // Must come before any further Open, because Attach binds to the set opened last.
        AttachOwn(element, object, _fields[own]);
        for (const auto& component : element.Components) {
            AttachNamed(component, object, _fields[Open(component, node)]);
        }
        for (const auto& child : element.Children) {
            // The child's node does not exist yet, but Make adds it first of all, so its index is
            // the present size.
            const std::size_t childOwn = Open(child, _nodes.size());
            const std::string_view id = _fields[childOwn].Values.Take("id");
            Make(child, Scene::Create(id.empty() ? child.Kind : std::string(id), &object), node, childOwn);
        }
        // The descendants of a node are those after it and before its End. If a root has two
        // children and the first has one of its own, the indices are 0, 1, 3 and 2 for the
        // grandchild, and the ends 4, 3, 4 and 3.
        _nodes[node].End = _nodes.size();
    }

    /// What is attached from now on is bound to this element's attributes. Gives the set's index.
    std::size_t Open(const TemplateElement& element, std::size_t node) {
        _fields.push_back({Fields(element, _nodes, node, _kinds)});
        return _fields.size() - 1;
    }

    void AttachOwn(const TemplateElement& element, SceneObject& object, FieldSet& set) {
        const auto* kind = std::ranges::find(ElementKinds, element.Kind, [](auto& one) { return one.Component.Name; });
        if (kind == ElementKinds.end()) {
            element.Fail("is neither a kind of element nor a fragment");
        }
        bool isActive = true;
        auto arrangement = kind->Children;
        // An attribute that is left out keeps the value set above, so an element is active and
        // arranged as its kind says.
        set.Values.Optional("active", isActive);
        set.Values.Choice("layout", arrangement, {"row", "column", "stack", "none"});
        object.SetActive(isActive);

        Attach<Rectangle>(object);
        if (kind->MayHavePanel && (set.Values.Has("color") || set.Values.Has("outline"))) {
            // Transparent is set before binding, so an outline alone gives a panel without a
            // filling.
            Attach<Panel>(object).SetColor(Transparent);
        }
        if (kind->Component.Create) {
            Attach(object, kind->Component.Create(), kind->Component.Bind);
        }
        AttachGroup(object, arrangement);
        // One attribute about size is enough; the LayoutElement reads from the same set as the
        // rest.
        if (std::ranges::any_of(element.Attributes, SaysHowLarge)) {
            Attach<LayoutElement>(object);
        }
        if (set.Values.Has("fit")) {
            Attach<ContentSizeFitter>(object);
        }
    }

    void AttachGroup(SceneObject& object, Arrangement arrangement) {
        if (arrangement == Arrangement::Stack) {
            Attach<StackGroup>(object);
        } else if (arrangement != Arrangement::None) {
            Attach<LineGroup>(object, arrangement == Arrangement::Column ? Axis::Vertical : Axis::Horizontal,
                              arrangement == Arrangement::CenteredRow ? Alignment::Center : Alignment::Start);
        }
    }

    void AttachNamed(const TemplateElement& element, SceneObject& object, FieldSet& set) {
        std::string type;
        set.Values.Required("type", type);
        // The caller's kinds are searched first, so one named ToggleGroup takes the place of the
        // built-in.
        const auto given = std::ranges::find(_kinds, type, &ComponentKind::Name);
        if (given == _kinds.end() && type != ToggleGroupKind.Name) {
            element.Fail("is not among the components that this template may attach");
        }
        const ComponentKind& kind = given == _kinds.end() ? ToggleGroupKind : *given;
        Attach(object, kind.Create(), kind.Bind);
        // Attached directly and not through Attach, so it is never bound itself. Build fills in
        // its fields after Finish.
        set.Record = &static_cast<BoundFields&>(object.Attach(std::make_unique<BoundFields>()));
        set.Record->ComponentName = kind.Name;
    }

    template <class T, class... Arguments>
    T& Attach(SceneObject& object, Arguments... arguments) {
        // BindAs does nothing for a type without a Bind, so every component can be listed alike.
        return static_cast<T&>(Attach(object, std::make_unique<T>(arguments...), &ComponentKind::BindAs<T>));
    }

    Component& Attach(SceneObject& object, std::unique_ptr<Component> component, void (*bind)(Component&, Fields&)) {
        // The pointer is taken before the move and stays valid, since only the ownership changes
        // hands.
        _unbound.push_back({component.get(), bind, _fields.size() - 1});
        return object.Attach(std::move(component));
    }

    const ComponentKinds& _kinds;
    std::vector<Fields::Node> _nodes;
    std::vector<FieldSet> _fields;
    std::vector<Unbound> _unbound;
};

} // namespace

Template Template::Load(const std::string& path, ComponentKinds kinds) {
    const std::string file = path + ".xml";
    Template loaded;
    loaded._root = Resources::Load<TemplateElement>(
        file, [&file](const std::string& bytes) { return TemplateElement::Parse(file, bytes); });
    // The path and kinds are kept even when the root is null, so that Instantiate can name the
    // template it lacks.
    loaded._path = path;
    loaded._kinds = std::move(kinds);
    return loaded;
}

SceneObject& Template::Instantiate(SceneObject* parent) const {
    if (!_root) {
        throw TemplateError(Format("There is no template at '{0}'.", _path));
    }
    const auto id = _root->ValueOf("id");
    // "Ui/Shared" gives "Shared". Without a slash rfind gives npos, which wraps to 0 when one is
    // added, so the whole path is the name.
    SceneObject& object = Scene::Create(id.empty() ? _path.substr(_path.rfind('/') + 1) : std::string(id), parent);
    try {
        Builder(_kinds).Build(*_root, object);
        // Runs after Build, so components find their fields bound and the whole tree in place.
        object.CreateAttached();
    } catch (const TemplateError& error) {
        // Takes the partly built tree away before the error leaves.
        object.Destroy();
        const std::string_view message = error.what();
        // A message that already starts with the path is kept, so the file is not named twice.
        throw TemplateError(message.starts_with(_path) ? std::string(message) : Format("{0}.xml: {1}", _path, message));
    } catch (...) {
        object.Destroy();
        throw;
    }
    return object;
}

} // namespace Host::Ui
