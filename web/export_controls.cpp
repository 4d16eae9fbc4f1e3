// export-controls: prints the window's control table as JSON for the page
// builder, so the page is laid out from the same rows as the desktop window:
// kind, parent, geometry, caption, focus order, classic colours, fonts,
// options, accessible texts and, for buttons, the row of their command.
#include <cstdio>
#include <string>
#include <string_view>

#include "accessible_text.h"
#include "command_table.h"
#include "form_description.h"
#include "utf16.h"

namespace {

using kalkulator::form::Colour;
using kalkulator::form::Kind;

// The page is published under this name; the title rule turns it into the
// caption of the error box.
constexpr std::u16string_view kPageFileName = u"Kalkulator.html";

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

// The classic values of the system colours; the page has no system colours
// of these names either.
std::string_view classicHex(Colour colour) {
    switch (colour) {
        case Colour::clBackground: return "#3A6EA5";
        case Colour::clWindowText: return "#000000";
        case Colour::clBtnFace: return "#D4D0C8";
        case Colour::clGradientActiveCaption: return "#A6CAF0";
        case Colour::clGradientInactiveCaption: return "#C0C0C0";
        case Colour::clBlue: return "#0000FF";
        case Colour::clWhite: return "#FFFFFF";
        case Colour::Default: break;
    }
    return "";
}

// The title from a file name: after the last "/", cut at the first ".",
// every character after the first in lower case (ASCII letters and the
// Polish ones are all a page name can need).
std::u16string titleOf(std::u16string_view path) {
    std::u16string name(
        path.substr(path.rfind(u'/') == std::u16string_view::npos ? 0 : path.rfind(u'/') + 1));
    if (const auto dot = name.find(u'.'); dot != std::u16string::npos) name.resize(dot);
    for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i] >= u'A' && name[i] <= u'Z') name[i] = static_cast<char16_t>(name[i] + 32);
    return name;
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
    void flag(std::string_view name, bool on) {
        key(name);
        out_ += on ? "true" : "false";
    }
    void null(std::string_view name) {
        key(name);
        out_ += "null";
    }
    void colour(std::string_view name, Colour c) {
        if (c == Colour::Default)
            null(name);
        else
            member(name, classicHex(c));
    }
    void font(const kalkulator::form::Font* f) {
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

void control(Json& j, const kalkulator::form::Control& c) {
    using namespace kalkulator::form;
    const kalkulator::accessible::Text* a = kalkulator::accessible::findText(c.name);
    const calc::Command* command = calc::findCommand(c.name);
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
    j.member("accessibleName", a ? a->name : std::u16string_view());
    j.member("description", a ? a->description : std::u16string_view());
    j.member("buddy", a ? a->buddy : std::string_view());
    if (command)
        j.member("command", static_cast<long>(command - calc::kCommands.data()));
    else
        j.null("command");
    j.close();
}

}  // namespace

int main() {
    using kalkulator::form::kForm1;
    Json j;
    j.open();
    j.member("fileName", kPageFileName);
    j.member("title", std::u16string_view(titleOf(kPageFileName)));
    j.openObject("window");
    j.member("caption", kForm1.caption);
    j.member("width", long{kForm1.clientWidth});
    j.member("height", long{kForm1.clientHeight});
    j.colour("colour", kForm1.colour);
    j.font(kForm1.font);
    j.close();
    j.openArray("controls");
    for (const kalkulator::form::Control& c : kalkulator::form::controls()) control(j, c);
    j.closeArray();
    j.close();
    std::puts(j.text().c_str());
    return std::ferror(stdout) ? 1 : 0;
}
