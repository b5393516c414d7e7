#pragma once

#include <QIcon>

// The small pictures of the editor's menu items and buttons, drawn by the program.
enum class EditorIcon {
    Open,
    Save,
    Notes,
    Calendar,
    Tools,
    Archive,
    Exit,
    Card,
    History,
    Previous,
    Next,
    NewDiploma,
    Print,
    Help,
    Close,
    Font
};

QIcon editorIcon(EditorIcon kind);
