// What every part of the layer on the DOM needs: elements of the page by number, their texts,
// styles and attributes, the window font as CSS, and the events that the page's listeners hand
// back to the side of the component they belong to. Texts go to the page as UTF-8.
#pragma once

#include <string>

#include "platform/types.h"

namespace ui::web {

// An element of the page, by the number the page knows it by; 0 is none.
using Element = int;

// What a listener of the page reports of an element.
enum class Event {
    Click = 1,   // a button pressed, a label clicked with the left button
    Press = 2,   // a mouse press on a window's bare background: button, shift state, x, y
    Key = 3,     // a key pressed in a window: key code, shift state
    Menu = 4,    // a window's context menu asked for: from the keyboard (1) or at x, y of the page
    Close = 5,   // a window's close box
    Choose = 6,  // a menu item chosen
};

// The side of a component that the page's events reach. It is told of the events of its element
// from when it is made to when it goes.
struct Target {
    explicit Target(Element made);
    virtual ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    virtual void Handle(Event event, int a, int b, int c, int d);

    Element element;
};

// Makes an element `tag` of the CSS class `className`, the last child of `parent` (none: of the
// page's body).
Element Make(const char* tag, const char* className, Element parent);
// Removes an element, its children and its listeners from the page.
void Remove(Element element);
void SetText(Element element, const std::string& text);
void SetStyle(Element element, const char* property, const std::string& value);
// An empty value removes the attribute.
void SetAttribute(Element element, const char* name, const std::string& value);
// Places an element at left, top (and, where given, width and height) in CSS pixels.
void Place(Element element, Rect bounds);
void SetShown(Element element, bool shown);
void Focus(Element element);
bool HasFocus(Element element);

// The CSS of a colour, and of the window font in a character height (its colour apart).
std::string Css(Color color);
std::string Css(const Font& font);
// Gives an element the font and the colour of its control's layout.
void Dress(Element element, const Font& font);
// The size in CSS pixels of one line of `text` in `font`.
Size TextExtent(const std::string& text, const Font& font);

}  // namespace ui::web
