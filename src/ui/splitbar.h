#pragma once

#include <QSplitter>

// The splitter between the two theme lists. Its bar is a slim raised strip with a grip in the
// middle.
class SplitBar : public QSplitter
{
public:
    using QSplitter::QSplitter;

protected:
    QSplitterHandle *createHandle() override;
};
