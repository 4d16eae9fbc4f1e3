// export-controls: prints the window's control table as JSON for the page
// builder, so the page is laid out from the same rows as the desktop window:
// kind, parent, geometry, caption, focus order, classic colours, fonts,
// options, accessible texts and, for buttons, the row of their command;
// then each container's focus order.
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "application_title.h"
#include "classic_colours.h"
#include "control_table.h"
#include "focus_order.h"
#include "utf16.h"

namespace {

using shell::Colour;
using shell::Kind;

// The page is published under this name; the title rule turns it into the
// caption of the error box.
constexpr std::u16string_view kPageFileName = u"Kalkulator.html";

constexpr std::pair<std::string_view, Colour> kColourNames[] = {
    {"clBackground", Colour::clBackground},
    {"clWindowText", Colour::clWindowText},
    {"clBtnFace", Colour::clBtnFace},
    {"clGradientActiveCaption", Colour::clGradientActiveCaption},
    {"clGradientInactiveCaption", Colour::clGradientInactiveCaption},
    {"clBlue", Colour::clBlue},
    {"clWhite", Colour::clWhite},
};

std::string_view kindName(Kind kind) {
    switch (kind) {
        case Kind::Label: return "Label";
        case Kind::Button: return "Button";
        case Kind::SpeedButton: return "SpeedButton";
        case Kind::Edit: return "Edit";
        case Kind::Panel: return "Panel";
        case Kind::GroupBox: return "GroupBox";
    }
    return "";
}

// Writes one JSON object at a time; members are separated as they come.
class Json {
public:
    void open() {
        separate();
        out_ += '{';
        first_ = true;
    }
    void close() {
        out_ += '}';
        first_ = false;
    }
    void openArray(std::string_view name) {
        key(name);
        out_ += '[';
        first_ = true;
    }
    void closeArray() {
        out_ += ']';
        first_ = false;
    }
    void openObject(std::string_view name) {
        key(name);
        out_ += '{';
        first_ = true;
    }
    void member(std::string_view name, std::string_view utf8) {
        key(name);
        string(utf8);
    }
    void member(std::string_view name, std::u16string_view text) {
        member(name, std::string_view(calc::toUtf8(text)));
    }
    void member(std::string_view name, long n) {
        key(name);
        out_ += std::to_string(n);
    }
    void item(std::string_view utf8) {
        separate();
        string(utf8);
    }
    void flag(std::string_view name, bool on) {
        key(name);
        out_ += on ? "true" : "false";
    }
    void null(std::string_view name) {
        key(name);
        out_ += "null";
    }
    // A colour of its own as its classic value; Default is none (null).
    void colour(std::string_view name, Colour c) {
        if (c == Colour::Default) return null(name);
        const shell::Rgb rgb = shell::classicColour(c);
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
        member(name, std::string_view(hex));
    }
    void font(const shell::Font* f) {
        if (f == nullptr) return null("font");
        openObject("font");
        member("family", f->family);
        member("pixelSize", long{f->pixelSize});
        flag("bold", f->bold);
        colour("colour", f->colour);
        close();
    }
    const std::string& text() const { return out_; }

private:
    void separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    void key(std::string_view name) {
        separate();
        string(name);
        out_ += ':';
    }
    void string(std::string_view utf8) {
        out_ += '"';
        for (const char c : utf8) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (u < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", u);
                out_ += escape;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }

    std::string out_;
    bool first_ = true;
};

void control(Json& j, const shell::Control& c) {
    using namespace shell;
    j.open();
    j.member("name", c.name);
    j.member("kind", kindName(c.kind));
    j.member("parent", c.parent);
    j.member("left", long{c.left});
    j.member("top", long{c.top});
    j.member("width", long{c.width});
    j.member("height", long{c.height});
    j.member("caption", c.caption);
    j.member("tab", long{c.tab});
    j.colour("colour", c.colour);
    j.font(c.font);
    j.flag("fixedSize", c.options & kFixedSize);
    j.flag("wordWrap", c.options & kWordWrap);
    j.flag("readOnly", c.options & kReadOnly);
    j.member("accessibleName", c.accessible.name);
    j.member("description", c.accessible.description);
    j.member("buddy", c.accessible.buddy);
    if (c.command)
        j.member("command", static_cast<long>(c.command - calc::kCommands.data()));
    else
        j.null("command");
    j.close();
}

void focusOrder(Json& j, std::string_view parent) {
    j.openArray(parent);
    for (const shell::Control* c : shell::focusOrder(parent)) j.item(c->name);
    j.closeArray();
}

}  // namespace

int main() {
    using shell::kForm1;
    Json j;
    j.open();
    j.member("fileName", kPageFileName);
    j.member("title", std::u16string_view(shell::applicationTitle(kPageFileName)));
    j.openObject("window");
    j.member("name", kForm1.name);
    j.member("caption", kForm1.caption);
    j.member("width", long{kForm1.clientWidth});
    j.member("height", long{kForm1.clientHeight});
    j.colour("colour", kForm1.colour);
    j.font(kForm1.font);
    j.close();
    // Every classic colour by name, for what the classes paint by default
    // (the face of buttons and panels).
    j.openObject("classicColours");
    for (const auto& [name, colour] : kColourNames) j.colour(name, colour);
    j.close();
    j.openArray("controls");
    for (const shell::Control& c : shell::controls()) control(j, c);
    j.closeArray();
    // For the window ("") and each container, the names of the children that
    // take the focus, in focus order: the page's Tab order and the arrow keys
    // follow it.
    j.openObject("focusOrder");
    focusOrder(j, "");
    for (const shell::Control& c : shell::controls())
        if (c.kind == Kind::Panel || c.kind == Kind::GroupBox) focusOrder(j, c.name);
    j.close();
    j.close();
    std::puts(j.text().c_str());
    return std::ferror(stdout) ? 1 : 0;
}
