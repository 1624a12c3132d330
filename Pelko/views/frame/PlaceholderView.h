#pragma once
// The placeholder for content that is not there: a large symbol, a title, a description and
// optional buttons, centred in the space it is given. Empty lists ("No Alarms"), searches without
// results and AccessDeniedView use it.
//
//   auto* empty = new PlaceholderView("bell.badge", "No Alarms",
//                                     "No CloudWatch alarms found in this region.");
//   empty->addButton("Refresh", [this] { loadAlarms(); });
//   empty->showSearchResults(searchText);   // "No Results for “…”", no buttons
//
// Every text is plain text.

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QHBoxLayout;

namespace pelko {

class IconView;

class PlaceholderView : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderView(QWidget* parent = nullptr);
    PlaceholderView(const QString& symbolName, const QString& title, const QString& description = {},
                    QWidget* parent = nullptr);

    // The platform's wording for a search that found nothing.
    static QString searchResultsTitle(const QString& searchText);
    static QString searchResultsDescription();
    void showSearchResults(const QString& searchText);

    void setSymbol(const QString& symbolName);
    void setTitle(const QString& title);
    void setDescription(const QString& description);
    QString title() const;
    QString description() const;
    QString symbolName() const { return symbolName_; }

    // Adds a button below the description; the first one added is the default-styled one.
    QPushButton* addButton(const QString& text, std::function<void()> action);
    void clearButtons();
    QList<QPushButton*> buttons() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshIcon();

    QString symbolName_;
    IconView* icon_;
    QLabel* title_;
    QLabel* description_;
    QWidget* buttonRow_;
    QHBoxLayout* buttonLayout_;
};

}  // namespace pelko
