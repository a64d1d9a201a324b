// The child nodes of one XML node, read live from the document: a later change to the children shows
// in the next count or look-up. Comments are nodes; white space between elements is not. The list
// points into its document, so it is valid only until that document is loaded again or destroyed.
#pragma once
#include <pugixml.hpp>

#include "game/framework/game_namespace.h"

namespace gallop {

class XmlNodeList {
public:
    explicit XmlNodeList(pugi::xml_node parent) : parent_(parent) {}

    pugi::xml_node parent() const { return parent_; }
    int count() const;
    // The child at `index` (0 is the first); throws XmlError when there is none.
    pugi::xml_node at(int index) const;
    pugi::xml_node_iterator begin() const { return parent_.begin(); }
    pugi::xml_node_iterator end() const { return parent_.end(); }

private:
    pugi::xml_node parent_;
};

}  // namespace gallop
