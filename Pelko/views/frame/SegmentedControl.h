#pragma once
// A row of mutually exclusive segments, one of which is always chosen: the tab picker of a bottom
// panel, a period picker, an inbound / outbound switch.
//
//   auto* picker = new SegmentedControl({"Status", "Monitoring", "Security Groups"});
//   connect(picker, &SegmentedControl::activated, this, [this](int index) { showTab(index); });
//
// activated() fires only when the user picks another segment (a click on the chosen one is no
// pick); currentIndexChanged() for every change, including setCurrentIndex() from code. Segment texts are plain text.
//
// A picker of pages (a bottom panel's tabs) says so, and a screen reader then reads its segments
// as page tabs (AccessibleRoles):
//
//   picker->setPicksPages(true);

#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;

namespace pelko {

class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedControl(QWidget* parent = nullptr);
    explicit SegmentedControl(const QStringList& titles, QWidget* parent = nullptr);

    // Replaces the segments; the chosen index is kept when it still exists, else it becomes 0.
    void setTitles(const QStringList& titles);
    void setTitle(int index, const QString& title);
    QString title(int index) const;
    QStringList titles() const;
    int count() const;

    int currentIndex() const { return current_; }
    // No signal when the index does not change; out-of-range indexes are ignored.
    void setCurrentIndex(int index);

    QAbstractButton* button(int index) const;

    // Whether the segments stand for pages (tabs) rather than for values. Off by default.
    void setPicksPages(bool picksPages) { picksPages_ = picksPages; }
    bool picksPages() const { return picksPages_; }

signals:
    void currentIndexChanged(int index);
    void activated(int index);

private:
    void select(int index, bool byUser);

    QButtonGroup* group_;
    QHBoxLayout* layout_;
    int current_ = -1;
    bool picksPages_ = false;
};

}  // namespace pelko
