// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// A dialog as its resource describes it: positions and sizes in dialog units,
// texts in Windows-1252.
enum class ControlKind { pushButton, checkBox, edit, listBox, staticText, staticIcon };

enum ControlStyle : unsigned {
    styleHidden = 1u << 0,
    styleDisabled = 1u << 1,
    styleTabStop = 1u << 2,
    styleDefaultButton = 1u << 3,
    styleMultiline = 1u << 4,
    styleReadOnly = 1u << 5,
    styleBorder = 1u << 6,
    styleCentred = 1u << 7,
    styleSorted = 1u << 8,
    styleGroup = 1u << 9,
    styleVScroll = 1u << 10,
    styleAnnounced = 1u << 11,  // a screen reader speaks each new text
};

struct ControlTemplate {
    ControlKind kind;
    int id;  // -1 for a static control the program never reaches
    std::string text;
    int x, y, width, height;
    unsigned style;
    // What a screen reader calls a control that neither its text nor a
    // label above it names.
    std::string accessibleName = {};
    int iconId = 0;  // for a static icon
};

struct DialogTemplate {
    int id;
    std::string caption;
    int width, height;
    int fontPoints;
    bool visible;  // a modeless dialog without it stays hidden when created
    std::vector<ControlTemplate> controls;
};
