/*
 * Parses a text asset, empties its "Weapons" element, refills it with generated entries and saves
 * the result to a local file. The asset's own text stays unchanged, because the edits are made to
 * a document local to the method.
 */
#include "game/framework/test_script.h"

#include <pugixml.hpp>

#include "game/framework/game_namespace.h"
#include "game/framework/xml_extend.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop {

GG_REGISTER(TestScript, Behaviour, "TestScript") {
    t.field("xmltext", &TestScript::xmltext)
        .field("rect", &TestScript::rect)
        .field("text", &TestScript::text);
}

void TestScript::beforeFirstFrame() {
    pugi::xml_document xml;
    pugi::xml_node weapons;
    try {
        weapons = XmlExtend::GetXmlNodeList(xml, xmltext.text, "Weapons", XmlPathType::Content).parent();
    } catch (const XmlError& e) {
        // Rethrown with the object's path and the asset's name, which the XML helper cannot know.
        throw XmlError("TestScript on '" + object().path() + "': xmltext '" + xmltext.name +
                       "': " + e.what());
    }
    weapons.remove_children();
    weapons.remove_attributes();
    for (int i = 0; i < kWeaponCount; ++i) {
        pugi::xml_node weapon = XmlExtend::CreateXmlElement(weapons, xml, "Weapon");
        XmlExtend::XeSetAttribute(weapon, "id", i);
        XmlExtend::XeSetAttribute(weapon, "equiped", "false");
        XmlExtend::XeSetAttribute(weapon, "buy", "false");
        // The price follows the id: 0 for id 0, 60 for id 2 and 4860 for the last, id 162.
        XmlExtend::XeSetAttribute(weapon, "price", i * 30);
        // Without this move the entry would stay at document level and `SaveToLocal` would refuse
        // the document.
        XmlExtend::AddTo(weapon, weapons);
    }
    XmlExtend::SaveToLocal(xml, "Weapon");
}

}  // namespace gallop
