#pragma once

#include "browser/toolswitches.h"

#include <QString>
#include <optional>

// What the main window does after the selection of one of its theme lists changed.
// Unset members leave that part of the window as it is. The window applies them in
// the order of the members:
//   toolbar, installEnabled        -> the toolbar, the install button
//   storeCurrentFile               -> the last selected item in the preferences (in memory)
//   commitText                     -> commitText() of the previous file
//   hideEditor, showSizeLabel      -> the text area, the picture size label
//   image, showCanvas, repaintCanvas, startTimer, sizeLabel
//                                  -> the preview's picture and canvas, the repaint timer, the
//                                     size label's text
//   loadText                       -> loadText(path)
//   attach                         -> the item of the last selection that showed no picture
struct SelectionOutcome
{
    enum class Image {
        Keep,            // the preview keeps its picture
        StartPicture,    // the start picture
        FolderPicture,   // the folder picture
        SelectedPicture, // SelectedRow::picture
        Nothing,         // no picture: the canvas shows nothing from its next repaint on
    };

    ToolSwitches toolbar;
    std::optional<bool> installEnabled;
    std::optional<QString> storeCurrentFile;
    bool commitText = false;
    bool hideEditor = false;
    bool showSizeLabel = false;
    Image image = Image::Keep;
    bool showCanvas = false;
    bool repaintCanvas = false;
    bool startTimer = false; // the repaint timer repaints the canvas a moment later
    std::optional<QString> sizeLabel;
    QString loadText; // the file to load into the editor; "" for none
    std::optional<QString> attach;
};
