// XML helpers of the framework over pugixml: loading a document from its text, from a file in the
// persistent data folder or from the resource store, selecting a root by XPath, reading typed
// attributes, building elements and saving a document atomically into the persistent data folder.
// Most operations return the object they worked on, so calls chain.
#pragma once
#include <charconv>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/framework/framework_error.h"
#include "game/framework/game_namespace.h"
#include "game/framework/string_extend.h"
#include "game/framework/xml_node_list.h"
#include "game/framework/xml_path_type.h"

namespace gallop {

class XmlExtend {
public:
    // Loads `xml` from the source `type` names (Content: `path` is the text; Local: the file
    // <persistent data folder>/<path>.xml; Resources: the text resource "Xml/<path>"), then returns the
    // children of the first node that the XPath `rootname` selects from the document node. Any other
    // `type` loads nothing. Throws XmlError (or FileError for an unreadable file) naming the source; a
    // failed load leaves `xml` as it was.
    static XmlNodeList GetXmlNodeList(pugi::xml_document& xml, std::string_view path,
                                      std::string_view rootname, XmlPathType type);

    // The attribute's text (empty when absent) converted with StringExtend::ToT<T>. Throws XmlError
    // naming the element and the attribute when it does not convert.
    template <class T>
    static T GetAttribute(pugi::xml_node xe, std::string_view attribute_name);

    // Writes `xml` to <persistent data folder>/<name>.xml, replacing the file atomically.
    static pugi::xml_document& SaveToLocal(pugi::xml_document& xml, std::string_view name);

    // A new element named `name` in `xml`. pugixml has no detached nodes, so it waits at the end of
    // the document until AddTo puts it in place; SaveToLocal refuses a document where one still waits.
    static pugi::xml_node CreateXmlElement(pugi::xml_node xe, pugi::xml_document& xml, std::string_view name);

    // Sets attribute `name` to the text form of `value` (numbers in shortest form, true/false).
    template <class V>
    static pugi::xml_node XeSetAttribute(pugi::xml_node xe, std::string_view name, const V& value);

    // Appends `xe` as the last child of `node`, moving it from where it was.
    static pugi::xml_node AddTo(pugi::xml_node xe, pugi::xml_node node);

    // Where a node is, for messages: "<Strings>/<String> #3 (line 12)" when the source text is known.
    static std::string describe(pugi::xml_node node);

    // The persistent data file for `name`; throws XmlError for a name that would leave the folder.
    static std::string localPath(std::string_view name);

private:
    static std::string attributeText(pugi::xml_node xe, std::string_view name, const char* what);
    [[noreturn]] static void failAttribute(pugi::xml_node xe, std::string_view name, const std::string& why);
    static pugi::xml_node setAttributeText(pugi::xml_node xe, std::string_view name, const std::string& text);
};

template <class T>
T XmlExtend::GetAttribute(pugi::xml_node xe, std::string_view attribute_name) {
    const std::string text = attributeText(xe, attribute_name, "GetAttribute");
    try {
        return StringExtend::ToT<T>(text);
    } catch (const ConversionError& e) {
        failAttribute(xe, attribute_name, e.what());
    }
}

template <class V>
pugi::xml_node XmlExtend::XeSetAttribute(pugi::xml_node xe, std::string_view name, const V& value) {
    using D = std::decay_t<V>;
    if constexpr (std::is_array_v<V>) {
        return setAttributeText(xe, name, std::string(std::string_view(value)));
    } else if constexpr (std::is_pointer_v<D>) {
        if (value == nullptr) failAttribute(xe, name, "XeSetAttribute: the value is null");
        if constexpr (std::is_convertible_v<D, const char*>)
            return setAttributeText(xe, name, value);
        else
            return XeSetAttribute(xe, name, *value);
    } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
        return setAttributeText(xe, name, std::string(std::string_view(value)));
    } else if constexpr (std::is_same_v<D, bool>) {
        return setAttributeText(xe, name, value ? "true" : "false");
    } else if constexpr (std::is_enum_v<D>) {
        return setAttributeText(xe, name, enumName(value));
    } else if constexpr (std::is_arithmetic_v<D>) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
        return setAttributeText(xe, name, std::string(buf, end));
    } else {
        return setAttributeText(xe, name, std::to_string(value));
    }
}

}  // namespace gallop
