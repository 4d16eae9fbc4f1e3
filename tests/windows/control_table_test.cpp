// Form1 against its designed control table (tests/window/data), read back
// from the real windows: class, parent, place, size, caption, focus
// stops, colours and fonts, at the window's dpi.
#include <algorithm>
#include <cstdio>
#include <map>

#include "designed_fonts.h"
#include "dpi_scale.h"
#include "name_difference.h"
#include "tsv_table.h"
#include "utf16.h"
#include "wide_text.h"
#include "window_fixture.h"

namespace kalkulator::win::testing {
namespace {

// Width and height stay text because a label's width may be "fit" instead of a number. In tab,
// colour and font a "-" means that the control has none of its own.
struct Row {
    std::string name, cls, parent;
    int left, top;
    std::string width, height;
    std::u16string caption;
    std::string tab, colour, font;
};

// Reads the table anew at each call and keeps its row order, which the tests on creation and
// stacking order rely on. A caption that is not valid UTF-8 fails the test but its row is still
// kept; a left or top that is not a number makes std::stoi throw.
std::vector<Row> designedControls() {
    const tsv::Table table = tsv::read(KALKULATOR_CONTROLS_TSV, {.columns = 11, .header = true});
    std::vector<Row> rows;
    for (const tsv::Row& f : table.rows) {
        std::u16string caption;
        EXPECT_TRUE(calc::fromUtf8(f[7], caption)) << table.where(f);
        rows.push_back({f[0], f[1], f[2], std::stoi(f[3]), std::stoi(f[4]), f[5], f[6], caption,
                        f[8], f[9], f[10]});
    }
    return rows;
}

// The first character, '#', is skipped. "#3a6ea5" gives v = 0x3A6EA5, hence red 0x3A, green 0x6E
// and blue 0xA5; a COLORREF keeps red in its lowest byte, so v cannot be used as it is.
COLORREF parseColour(const std::string& hex) {
    const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// The Windows class each class of the description is made of.
struct Native {
    const char* described;
    const wchar_t* windowClass;
    DWORD buttonType;  // for BUTTON: BS_PUSHBUTTON or BS_GROUPBOX
};
constexpr Native kNative[] = {
    {"QLabel", L"Static", 0},
    {"QPushButton", L"Button", BS_PUSHBUTTON},
    {"QToolButton", L"Button", BS_PUSHBUTTON},
    {"QLineEdit", L"Edit", 0},
    {"QFrame", L"KalkulatorPanel", 0},
    {"QGroupBox", L"Button", BS_GROUPBOX},
};

// Returns null for a class that the table lacks, so the caller has to check before using the
// result.
const Native* nativeOf(const std::string& cls) {
    for (const Native& n : kNative)
        if (cls == n.described) return &n;
    return nullptr;
}

std::wstring classOf(HWND w) {
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    return name;
}

// If the control has no font set, GetObjectW fills in nothing and the zeroed structure is
// returned, with height and weight 0.
LOGFONTW fontOf(HWND w) {
    LOGFONTW f{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)), sizeof f, &f);
    return f;
}

// The face Windows really draws a control's font with.
std::u16string drawnFace(HWND w) {
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE] = {};
    // A LOGFONTW holds just the face that was asked for; this reports the one the font mapper
    // picked for the device context, which differs when the face is substituted.
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return utf16(face);
}

int CALLBACK countFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    ++*reinterpret_cast<int*>(found);
    // A nonzero result lets the enumeration go on; the caller needs no more than whether the count
    // is above zero.
    return 1;
}

bool systemHasFace(const std::string& family) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    std::u16string face;
    calc::fromUtf8(family, face);
    // The name is copied without a terminator; the zeroed structure supplies it, so a family may
    // have at most LF_FACESIZE - 1 characters, which is 31.
    std::copy(face.begin(), face.end(), query.lfFaceName);
    HDC dc = GetDC(nullptr);
    int found = 0;
    EnumFontFamiliesExW(dc, &query, countFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found > 0;
}

RECT placeInParent(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    // A RECT is laid out as two POINTs, so both corners are converted in one call, from the screen
    // to the parent's client area. That is the coordinate system the table's left and top are
    // given in.
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

using ControlTable = WindowTest;

TEST_F(ControlTable, EveryControlHasItsDesignedClassParentPlaceSizeCaptionAndFocusStop) {
    const std::vector<Row> rows = designedControls();
    // The same controls in the same (creation) order as the shell's table.
    std::vector<std::string> designed, built;
    for (const Row& row : rows) designed.push_back(row.name);
    for (const shell::Control& c : shell::controls()) built.emplace_back(c.name);
    // Stops the test on a difference, because the loop below looks up each designed name among the
    // built controls.
    ASSERT_EQ(tsv::nameDifference(designed, built), "") << KALKULATOR_CONTROLS_TSV;
    const UINT dpi = form->dpi();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HWND w = control(row.name);
        ASSERT_NE(w, nullptr);
        const Native* native = nativeOf(row.cls);
        ASSERT_NE(native, nullptr) << row.cls;
        EXPECT_EQ(_wcsicmp(classOf(w).c_str(), native->windowClass), 0);
        const LONG style = GetWindowLongW(w, GWL_STYLE);
        // The low style bits mean a button type only for the Button class; for Static and Edit
        // they mean other things, so they are not compared there.
        if (native->windowClass == std::wstring_view(L"Button")) {
            EXPECT_EQ(style & BS_TYPEMASK, LONG(native->buttonType));
        }
        HWND parent = GetParent(w);
        // Form1 is the window itself and not a row of the table, so it is not looked up by name.
        EXPECT_EQ(parent, row.parent == "Form1" ? form->handle() : control(row.parent));

        const RECT r = placeInParent(w);
        EXPECT_EQ(r.left, scaled(row.left, dpi));
        EXPECT_EQ(r.top, scaled(row.top, dpi));
        // This branch must come before the std::stoi calls below, which would throw on "fit".
        if (row.width == "fit") {
            // A label of no fixed size is as large as its caption.
            HDC dc = GetDC(w);
            // A device context from GetDC starts with the system's default font; without the
            // control's own font selected, the measured size would be that of another face.
            HGDIOBJ old =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)));
            const std::wstring caption = wide(row.caption);
            SIZE extent{};
            GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &extent);
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, old);
            ReleaseDC(w, dc);
            EXPECT_EQ(r.right - r.left, extent.cx);
            EXPECT_EQ(r.bottom - r.top, metrics.tmHeight);
        } else {
            EXPECT_EQ(r.right - r.left, scaled(std::stoi(row.width), dpi));
            EXPECT_EQ(r.bottom - r.top, scaled(std::stoi(row.height), dpi));
        }
        // A client rectangle starts at 0,0, so its right and bottom are the parent's inner size,
        // in the same coordinates as r.
        RECT client;
        GetClientRect(parent, &client);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right &&
                    r.bottom <= client.bottom)
            << "outside its parent";

        EXPECT_EQ(narrow(windowText(w)), narrow(row.caption));
        // A QToolButton row gets no tab stop whatever its tab column says; a push button or an
        // edit field gets one unless the column is "-".
        const bool tabStop = row.tab != "-" && (row.cls == "QPushButton" || row.cls == "QLineEdit");
        EXPECT_EQ(bool(style & WS_TABSTOP), tabStop);
        EXPECT_TRUE(style & WS_VISIBLE);
        EXPECT_FALSE(style & WS_DISABLED);
        if (row.cls == "QLabel") {
            EXPECT_TRUE(style & SS_NOPREFIX) << "captions are plain text";
        }
    }
}

// The focus order among siblings is their stacking order: the table's, with
// each label naming a field moved right before that field.
TEST_F(ControlTable, StackingOrderIsCreationOrderWithEachLabelBeforeItsField) {
    std::map<std::string, std::vector<std::string>> designed;
    for (const Row& row : designedControls()) designed[row.parent].push_back(row.name);
    for (const shell::Control& row : shell::controls()) {
        if (row.kind != shell::Kind::Label || row.accessible.buddy.empty()) continue;
        auto& names = designed[row.parent.empty() ? "Form1" : std::string(row.parent)];
        // The label is taken out first and the field is searched for afterwards, as erasing shifts
        // the positions. From label, other, field the list becomes other, label, field. Both must
        // be listed under the same parent, or the search would end at names.end().
        names.erase(std::find(names.begin(), names.end(), row.name));
        names.insert(std::find(names.begin(), names.end(), row.accessible.buddy),
                     std::string(row.name));
    }
    for (const auto& [parentName, names] : designed) {
        SCOPED_TRACE(parentName);
        HWND parent = parentName == "Form1" ? form->handle() : control(parentName);
        std::vector<std::string> actual;
        // GW_CHILD gives the topmost child and GW_HWNDNEXT goes down from there, so the names come
        // out from top to bottom. Child windows that belong to no row are passed over.
        for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            if (const shell::Control* row = form->rowOf(w)) actual.emplace_back(row->name);
        EXPECT_EQ(actual, names);
    }
}

TEST_F(ControlTable, EveryControlIsPaintedInItsDesignedColours) {
    // Filled row by row, so a parent has to be listed before its children: looking up a name not
    // yet seen would yield an empty colour. Form1 has no row and is entered beforehand.
    std::map<std::string, std::string> colourOf{{"Form1", "#3a6ea5"}};
    for (const Row& row : designedControls()) {
        SCOPED_TRACE(row.name);
        // Without a colour of its own a control shows its parent's.
        const std::string expected = row.colour == "-" ? colourOf[row.parent] : row.colour;
        colourOf[row.name] = expected;
        if (row.cls == "QPushButton" || row.cls == "QToolButton") continue;  // the system's face
        HWND w = control(row.name);
        // An empty field leaves no letters to count towards the dominant colour.
        if (row.cls == "QLineEdit") setText(row.name, u"");
        EXPECT_EQ(hex(dominantColour(w)), expected);
    }
    EXPECT_EQ(hex(dominantColour(form->handle())), "#3a6ea5");
}

TEST_F(ControlTable, TextsAreDrawnInTheirFontsColour) {
    for (const Row& row : designedControls()) {
        if (row.cls != "QLabel" && row.cls != "QLineEdit" && row.cls != "QFrame") continue;
        // A frame without a caption draws no text whose colour could be looked for.
        if (row.cls == "QFrame" && row.caption.empty()) continue;
        SCOPED_TRACE(row.name);
        // The font column reads family/pixels/weight/colour, so index 3 is the colour; a row
        // without a font is expected in black.
        const std::string colour = row.font == "-" ? "#000000" : tsv::split(row.font, '/')[3];
        if (row.cls == "QLineEdit") setText(row.name, u"8888");
        EXPECT_TRUE(paintedIn(control(row.name), parseColour(colour))) << colour;
    }
}

TEST_F(ControlTable, EveryControlHasItsDesignedFontAtTheWindowsDpi) {
    const UINT dpi = form->dpi();
    for (const Row& row : designedControls()) {
        SCOPED_TRACE(row.name);
        HWND w = control(row.name);
        // These values hold for a row whose font is "-"; otherwise all three are replaced from the
        // column.
        std::string family = "MS Sans Serif", weight = "normal";
        int pixels = 11;
        if (row.font != "-") {
            const auto f = tsv::split(row.font, '/');
            family = f[0], pixels = std::stoi(f[1]), weight = f[2];
        }
        const LOGFONTW f = fontOf(w);
        const std::string face = narrow(utf16(f.lfFaceName));
        std::u16string designed;
        calc::fromUtf8(family, designed);
        const std::string outline = narrow(DesignedFonts::outlineFace(designed));
        EXPECT_TRUE(face == family || face == outline) << face;
        // A negative lfHeight asks for a character height, a positive one for a cell height that
        // includes the internal leading; hence the minus sign.
        EXPECT_EQ(f.lfHeight, -scaled(pixels, dpi)) << "character height";
        EXPECT_EQ(f.lfWeight, weight == "bold" ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(f.lfCharSet, EASTEUROPE_CHARSET) << "Polish letters in any system locale";
        // Drawn at the scaled height, whichever face it takes.
        const HFONT font = reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0));
        EXPECT_NEAR(DesignedFonts::drawnHeight(font), scaled(pixels, dpi), 1);
        // The designed face is given up only when the system lacks it or its
        // sizes (Wine has no "MS Serif", and its bitmap faces few sizes).
        if (face == outline && face != family && systemHasFace(family)) {
            LOGFONTW asDesigned = f;
            // The whole name is cleared first, since a shorter designed name would otherwise keep
            // the end of the outline face's name.
            std::fill(std::begin(asDesigned.lfFaceName), std::end(asDesigned.lfFaceName), L'\0');
            std::copy(designed.begin(), designed.end(), asDesigned.lfFaceName);
            HFONT bitmap = CreateFontIndirectW(&asDesigned);
            std::u16string drawn;
            const int height = DesignedFonts::drawnHeight(bitmap, &drawn);
            // The substitute is justified if the designed face, asked for at the same height, is
            // drawn with another face or misses the scaled height by more than one pixel. At a
            // scaled height of 11, a drawn height of 10 to 12 would have done.
            EXPECT_TRUE(drawn != designed || std::abs(height - scaled(pixels, dpi)) > 1)
                << "the designed face would have done";
            // This font was created here and is deleted here; those obtained through WM_GETFONT
            // still belong to their controls and are left alone.
            DeleteObject(bitmap);
        }
        if (face == family) {
            EXPECT_EQ(narrow(drawnFace(w)), family) << "never replaced by the system";
        }
    }
}

TEST_F(ControlTable, WindowHasItsDesignedCaptionPlaceAndClientSize) {
    const UINT dpi = form->dpi();
    HWND w = form->handle();
    EXPECT_EQ(narrow(windowText(w)), "Form1");
    RECT client;
    GetClientRect(w, &client);
    // The designed 688 by 427 is the client area, whereas the designed place below is that of the
    // outer frame, so the two are read with different calls.
    EXPECT_EQ(client.right, scaled(688, dpi));
    EXPECT_EQ(client.bottom, scaled(427, dpi));
    RECT frame;
    GetWindowRect(w, &frame);
    EXPECT_EQ(frame.left, scaled(296, dpi));
    EXPECT_EQ(frame.top, scaled(306, dpi));
    const LONG style = GetWindowLongW(w, GWL_STYLE);
    // WS_OVERLAPPEDWINDOW combines several bits; comparing with the whole mask requires each of
    // them, where a plain test for nonzero would accept one.
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW) << "an ordinary sizeable window";
    EXPECT_EQ(GetParent(w), nullptr);
}

TEST_F(ControlTable, ResizingTheWindowMovesNoControl) {
    RECT before = placeInParent(control("GroupBox1"));
    // SWP_NOMOVE makes the call ignore the position 0, 0. The new size is well below the designed
    // one, so a layout that followed the window would have to shift the controls.
    SetWindowPos(form->handle(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    RECT after = placeInParent(control("GroupBox1"));
    EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(ControlTable, EditFieldsStartEmptyTakeTextsOfAnyLengthAndOnlyWynikIsReadOnly) {
    for (const char* name : {"Skladnik1", "Skladnik2", "Skladnik3", "Wynik"}) {
        SCOPED_TRACE(name);
        HWND e = control(name);
        EXPECT_TRUE(text(name).empty());
        EXPECT_EQ(bool(GetWindowLongW(e, GWL_STYLE) & ES_READONLY),
                  std::string_view(name) == "Wynik");
        EXPECT_TRUE(GetWindowLongW(e, GWL_STYLE) & ES_AUTOHSCROLL);
        EXPECT_GE(SendMessageW(e, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    }
    // Beyond the 32767 characters an edit field takes by default.
    const std::u16string longText(40000, u'7');
    setText("Skladnik1", longText);
    EXPECT_EQ(text("Skladnik1").size(), longText.size());
}

TEST_F(ControlTable, NoButtonIsADefaultButtonAndNoCaptionHasAnAcceleratorKey) {
    for (const shell::Control& row : shell::controls()) {
        if (row.kind != shell::Kind::Button && row.kind != shell::Kind::SpeedButton) continue;
        SCOPED_TRACE(row.name);
        HWND b = control(row.name);
        EXPECT_EQ(GetWindowLongW(b, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
        EXPECT_FALSE(SendMessageW(b, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
        // In a button's caption an ampersand would mark the next letter as its accelerator key
        // instead of being shown.
        EXPECT_EQ(text(row.name).find(u'&'), std::u16string::npos);
    }
}

TEST_F(ControlTable, LongCaptionsWrapOntoTwoLinesAndEveryCaptionFits) {
    for (const shell::Control& row : shell::controls()) {
        if (row.kind != shell::Kind::Button && row.kind != shell::Kind::SpeedButton) continue;
        SCOPED_TRACE(row.name);
        HWND b = control(row.name);
        RECT r;
        GetClientRect(b, &r);
        HDC dc = GetDC(b);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(b, WM_GETFONT, 0, 0)));
        const std::wstring caption = wide(row.caption);
        TEXTMETRICW m{};
        GetTextMetricsW(dc, &m);
        // The room inside a push button's 3-D border.
        const int room = r.right - 4;
        RECT line{0, 0, 0, 0};
        // With DT_CALCRECT nothing is drawn and the rectangle is adjusted instead: here its right
        // edge becomes the width of the unbroken caption, and in the second call its bottom
        // becomes the height once broken to fit the room.
        DrawTextW(dc, caption.c_str(), -1, &line, DT_CALCRECT | DT_SINGLELINE);
        RECT wrapped{0, 0, room, 0};
        DrawTextW(dc, caption.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        SelectObject(dc, old);
        ReleaseDC(b, dc);
        const bool wraps = GetWindowLongW(b, GWL_STYLE) & BS_MULTILINE;
        // Button22 is the one button expected to have the multi-line style; the others must fit on
        // a single line and skip the height checks below.
        EXPECT_EQ(wraps, row.name == "Button22");
        if (!wraps) {
            EXPECT_LE(line.right, room) << "fits on one line";
            continue;
        }
        EXPECT_LE(wrapped.bottom, r.bottom - 4) << "fits its button";
        // With its designed face the long caption takes two lines (Wine's
        // substitute for "MS Serif" is smaller).
        if (row.font && systemHasFace(std::string(row.font->family))) {
            // Without DT_EXTERNALLEADING DrawTextW puts no extra space between lines, so two lines
            // are exactly twice the font's height.
            EXPECT_EQ(wrapped.bottom, 2 * m.tmHeight) << "two lines";
        }
    }
}

}  // namespace
}  // namespace kalkulator::win::testing
