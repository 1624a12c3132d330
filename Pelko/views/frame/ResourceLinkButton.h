#pragma once
// A link to a resource on another screen: the identifier in the monospaced body font (optionally
// over a second line in the caption font and secondary colour), followed by the symbol
// "arrow.right.circle", all in the accent colour, borderless. A press emits clicked(); the owner
// turns it into a navigation request.
//
//   auto* link = new ResourceLinkButton("vpc-0abc");
//   auto* volume = new ResourceLinkButton("vol-0abc", "/dev/xvda");
//   connect(link, &QAbstractButton::clicked, ...);
//
// A screen reader hears it as a link named by the text it shows, whenever that is set, its second
// line as its description (AccessibleRoles). Texts are plain text, and take no key.

#include "Pelko/models/NavigationItem.h"
#include "Pelko/views/frame/SelectedContext.h"

#include <QAbstractButton>
#include <QFont>
#include <QString>

#include <optional>
#include <string>

namespace pelko {

class ResourceLinkButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ResourceLinkButton(const QString& text = {}, const QString& subtitle = {}, QWidget* parent = nullptr);

    // The text is drawn as it stands (an id or a name, "&" and all), so it marks no shortcut letter:
    // QAbstractButton::setText would make Alt and the letter after an "&" press the link.
    void setText(const QString& text);

    QString subtitle() const { return subtitle_; }
    void setSubtitle(const QString& subtitle);
    // The first line's font (the monospaced body font unless set otherwise).
    void setTextFont(const QFont& font);
    QFont textFont() const { return textFont_; }
    // Fills the width it is given, the symbol at the right end (a row of a list of links).
    void setFillsWidth(bool fills);
    bool fillsWidth() const { return fillsWidth_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int iconExtent() const;

    QString subtitle_;
    QFont textFont_;
    bool fillsWidth_ = false;
};

// A link to `id` on `screen` that, when pressed, asks `navigate` for that screen with the resource
// selected (whatever the id holds, "-" or empty included); a table's link cell or an inspector's.
ResourceLinkButton* navigationLink(const Navigate& navigate, NavigationItem screen, const QString& id);
ResourceLinkButton* navigationLink(AppViewModel& app, NavigationItem screen, const QString& id);

// An inspector's property block (propertyBlock, named "block:" + label): `label` over a link to `id`
// on `screen`, or over "-" in the monospaced font and the secondary colour when there is no id.
QWidget* linkOrDashBlock(const QString& label, const std::optional<std::string>& id, NavigationItem screen,
                         const Navigate& navigate);

}  // namespace pelko
