// The entries of one XML node, read live from the document: a later change to the children shows in
// the next count or look-up. Comments, processing instructions and white space between elements are
// not entries (a comment stays in the document, so a save writes it back); elements and text are. The
// list points into its document, so it is valid only until that document is loaded again or destroyed.
#pragma once
#include <iterator>
#include <pugixml.hpp>

namespace gg {

class XmlNodeList {
public:
    // Whether a child node counts as an entry.
    static bool isEntry(pugi::xml_node n) {
        if (n.type() == pugi::node_pcdata) {
            for (const char* c = n.value(); *c; ++c)
                if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') return true;
            return false;
        }
        return n.type() == pugi::node_element || n.type() == pugi::node_cdata;
    }

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = pugi::xml_node;
        using difference_type = std::ptrdiff_t;
        using pointer = const pugi::xml_node*;
        using reference = pugi::xml_node;

        iterator() = default;
        explicit iterator(pugi::xml_node at) : at_(skip(at)) {}
        pugi::xml_node operator*() const { return at_; }
        iterator& operator++() {
            at_ = skip(at_.next_sibling());
            return *this;
        }
        iterator operator++(int) {
            iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }
        bool operator!=(const iterator& o) const { return !(at_ == o.at_); }

    private:
        static pugi::xml_node skip(pugi::xml_node n) {
            while (n && !isEntry(n)) n = n.next_sibling();
            return n;
        }
        pugi::xml_node at_;
    };

    explicit XmlNodeList(pugi::xml_node parent) : parent_(parent) {}

    pugi::xml_node parent() const { return parent_; }
    int count() const;
    // The entry at `index` (0 is the first); throws XmlError when there is none.
    pugi::xml_node at(int index) const;
    iterator begin() const { return iterator(parent_.first_child()); }
    iterator end() const { return iterator(); }

private:
    pugi::xml_node parent_;
};

}  // namespace gg
