#pragma once

#include <host/core/Scene.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// A template is an XML asset, "<resource path>.xml", that describes a tree of scene objects:
///
///     <Template>
///       <Include path="Ui/Shared"/>
///       <Constants accent="#0A6CDB"/>
///       <Style name="caption" size="56" bold="true" color="#FFF"/>
///       <Fragment name="MainButton" caption="OK">
///         <Button color="{accent}" radius="24" height="150"><Text style="caption" text="{caption}"/></Button>
///       </Fragment>
///
///       <Canvas color="#0008" layout="column" justify="center" padding="60">
///         <Component type="NoticeDialog" _delay="1.5"/>
///         <Column color="#FFF" radius="32" padding="48" spacing="32">
///           <Scroll><Text id="_message"/></Scroll>
///           <MainButton id="_closeButton" caption="Close"/>
///         </Column>
///       </Canvas>
///     </Template>
///
/// Definitions, which an included file may hold as well. A later one replaces an earlier one of its name.
///   Include    The definitions of another file.
///   Constants  Each attribute is a value that `{name}` stands for in any attribute or text.
///   Style      Attributes for the elements that list it in `style="a b"`. Later styles win, and the element's own
///              attributes over all. A style may have a `style` itself.
///   Fragment   Elements that are used by the fragment's name. Its other attributes are parameters with their defaults,
///              written `{name}` inside. What else a use says, attributes and components, goes to its first element.
///              The use's children take the place of <Slot/>, or with `slot="x"` of <Slot name="x"/>.
///
/// Elements. An empty attribute counts as left out. Margins are "all", "horizontal vertical" or "left top right
/// bottom".
///   Canvas     sortOrder, referenceSize ("w h")
///   Box        nothing of its own: a spacer, a hairline, a mask, or a parent of anchored children
///   Row        padding, spacing, justify (start center end), align (start center end stretch; center if left out)
///   Column     the same; align is stretch if left out
///   Stack      children on top of each other: padding, align
///   Scroll     a column that is as tall as its content while there is room, and then scrolls
///   Text       text (or the element's content), size, bold, underline, color, lineSpacing, wrap, rich,
///              align (left center right), verticalAlign (top center bottom)
///   Image      source (a resource path), color (a tint), stretch; a side that is not given follows from the other
///   Button     a row that centres its children
///   Toggle     a row: on, checkmark (the id of a graphic shown while on), group (the id of an element that has
///              <Component type="ToggleGroup" allowAllOff="false"/>)
///   Dropdown   a row: options ("a|b|c"); its first Text shows the chosen one
///
/// Attributes of every element:
///   id, active ("false" hides it, and it takes no room)
///   layout (row column stack none), to lay its children out otherwise than its kind does
///   width, height (fixed); minWidth, preferredWidth, maxWidth, flexibleWidth (a share of the spare room), the same
///       four for the height, and alignSelf. The maximum bounds what it asks for, not how far it is stretched.
///   fit (width height both), which adds a `ContentSizeFitter`
///   anchorX (left center right fill), anchorY (top center bottom fill), offset ("x y"), inset (margins). With an
///       anchor it floats: its parent's layout leaves it out. In a parent without a layout it fills the parent by
///       default.
///   scale, rotation
///   Except on Text and Image, a `Panel` behind the children: color, radius, outline (a colour), outlineWidth, and
///       frame (a width: only a frame in `color` is drawn). Panels and images stop the pointer unless
///       blocksPointer="false".
///
/// <Component type="Name" .../> attaches a component to the element around it, and its attributes are the component's
/// fields: see `Fields`. A component that is a `LayoutGroup` belongs on a Box.
namespace Host::Ui {

class Fields;
struct TemplateElement;

/// A template is malformed, or does not fit a component. The message names the file, the line and the field.
struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A component that templates may attach.
struct ComponentKind {
    /// `T` may have a public `void Bind(Fields&)`, which runs when the whole tree exists and before any `OnCreate`.
    /// The name is not copied: give a literal.
    template <std::derived_from<Component> T>
    static constexpr ComponentKind Of(std::string_view name) {
        return {name, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); }, &BindAs<T>};
    }

    template <class T>
    static void BindAs([[maybe_unused]] Component& component, [[maybe_unused]] Fields& fields) {
        if constexpr (requires(T& bound) { bound.Bind(fields); }) {
            static_cast<T&>(component).Bind(fields);
        }
    }

    std::string_view Name;
    std::unique_ptr<Component> (*Create)() = nullptr;
    void (*Bind)(Component&, Fields&) = nullptr;
};

using ComponentKinds = std::vector<ComponentKind>;

/// A parsed template with the components that it may attach. Cheap to copy; an empty one stands for none.
class Template {
public:
    Template() = default;

    /// Empty when there is no such asset; raises `TemplateError` when it is malformed. A file is parsed only once.
    static Template Load(const std::string& path, ComponentKinds kinds = {});

    explicit operator bool() const { return _root != nullptr; }

    /// Builds the objects as the last child of `parent`, or as a root. Each is named by its id, and a root without one
    /// by the last part of the path. Raises `TemplateError`, and then leaves nothing behind.
    SceneObject& Instantiate(SceneObject* parent = nullptr) const;

    /// The same, giving the root's `T`.
    template <class T>
    T& Instantiate(SceneObject* parent = nullptr) const {
        SceneObject& object = Instantiate(parent);
        if (T* component = object.Get<T>()) {
            return *component;
        }
        object.Destroy();
        throw TemplateError(_path + ".xml: its root lacks the component that it was loaded for.");
    }

private:
    std::string _path;
    std::shared_ptr<const TemplateElement> _root;
    ComponentKinds _kinds;
};

} // namespace Host::Ui
