#pragma once

// The dark look the editors' drop-down buttons and popup menus share.

inline const char *const kEditorMenuStyle =
    "QMenu { background-color: rgb(71, 71, 71); padding: 4px; }QMenu::separator { height: 2px; }"
    "QMenu::item { color: rgb(255, 255, 255); background-color: rgb(71, 71, 71); padding: 3px 3px 3px 3px; }"
    "QMenu::item:selected { background-color: rgb(0, 120, 255); }"
    "QMenu::item QLabel { color: rgb(150, 150, 150); background-color: rgb(71, 71, 71); }";

inline const char *const kEditorDropDownStyle =
    "QPushButton {    background-color: rgb(61, 61, 61);   background-image: url(:/images/arrow_down_icon.png);"
    "   background-origin: content;   background-position: right;   background-repeat: no-repeat;"
    "   border: 1px solid rgb(122, 122, 122);   padding-right: 4px;   padding-left: 2px;   text-align: left;"
    "   font-size: 12px;   color: rgb(255, 255, 255);}QPushButton:hover { background-color: rgb(71, 71, 71); }";
