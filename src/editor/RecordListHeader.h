#pragma once

#include <QHeaderView>

namespace vitaro {

// The project list's column header. Qt measures a section's label in bold, for a header that
// shows the current column's label in bold; this one never does (its sections are not
// highlighted), so a label is measured in the font it is drawn in, and no bold face is opened
// for the header alone. Its sections are clickable, as a table's own header's are.
class RecordListHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit RecordListHeader(QWidget* parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

} // namespace vitaro
