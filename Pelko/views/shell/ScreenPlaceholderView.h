#pragma once
// A quiet placeholder that fills the detail column: a symbol, a title and one line of text. The
// main window shows it when no screen is selected ("Select a Service"), and the screen factory
// shows it for a screen whose view does not exist yet, naming that screen.

#include <QWidget>

class QLabel;

namespace pelko {

class IconView;

class ScreenPlaceholderView : public QWidget {
    Q_OBJECT
public:
    ScreenPlaceholderView(const QString& symbolName, const QString& title, const QString& description,
                          QWidget* parent = nullptr);

    QString symbolName() const { return symbolName_; }
    QString title() const;
    QString description() const;

private:
    QString symbolName_;
    IconView* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* description_ = nullptr;
};

}  // namespace pelko
