/*
 * Turns symbol names into icons whose glyph is looked up, drawn and tinted only when pixels are
 * asked for. pelkoIcon wraps a name and an optional colour in a SymbolIconEngine; for each request
 * the engine resolves the name through symbolTable and the current theme, then reuses a pixmap
 * from the application-wide QPixmapCache or renders and stores one. A name without a usable glyph
 * falls back to one stock icon, and to a drawn ring if that is absent too. installIconTheme
 * selects the theme in which the names are looked up.
 */
#include "Pelko/views/frame/Icons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>

#include <utility>

namespace pelko {

namespace {

// Symbol name -> Adwaita (symbolic) icon name.
const QHash<QString, QString>& symbolTable() {
    // Built once, on the first call, and handed out by reference from then on. Several symbols may
    // share a glyph: "trash" and "trash.fill" both give "user-trash-symbolic", so the two look the
    // same. A new key must not repeat an existing one, since a QHash holds one value per key.
    static const QHash<QString, QString> table = {
        // Actions
        {"plus", "list-add-symbolic"},
        {"plus.circle", "list-add-symbolic"},
        {"plus.circle.fill", "list-add-symbolic"},
        {"minus", "list-remove-symbolic"},
        {"minus.circle", "list-remove-symbolic"},
        {"minus.circle.fill", "list-remove-symbolic"},
        {"trash", "user-trash-symbolic"},
        {"trash.fill", "user-trash-symbolic"},
        {"xmark.bin.fill", "user-trash-full-symbolic"},
        {"xmark", "window-close-symbolic"},
        {"xmark.circle", "window-close-symbolic"},
        {"xmark.circle.fill", "window-close-symbolic"},
        {"checkmark", "object-select-symbolic"},
        {"checkmark.circle", "emblem-ok-symbolic"},
        {"checkmark.circle.fill", "emblem-ok-symbolic"},
        {"doc.on.doc", "edit-copy-symbolic"},
        {"doc.on.clipboard", "edit-paste-symbolic"},
        {"pencil", "document-edit-symbolic"},
        {"square.and.pencil", "document-edit-symbolic"},
        {"arrow.clockwise", "view-refresh-symbolic"},
        {"arrow.counterclockwise", "edit-undo-symbolic"},
        {"arrow.triangle.2.circlepath", "emblem-synchronizing-symbolic"},
        {"arrow.right.circle", "go-next-symbolic"},
        {"arrow.right.circle.fill", "go-next-symbolic"},
        {"arrow.down.circle", "go-down-symbolic"},
        {"arrow.up.doc", "document-send-symbolic"},
        {"chevron.right", "pan-end-symbolic"},
        {"chevron.left", "pan-start-symbolic"},
        {"chevron.down", "pan-down-symbolic"},
        {"chevron.up", "pan-up-symbolic"},
        {"square.and.arrow.up", "document-send-symbolic"},
        {"square.and.arrow.down", "document-save-symbolic"},
        {"tray.and.arrow.down.fill", "folder-download-symbolic"},
        {"magnifyingglass", "system-search-symbolic"},
        {"doc.text.magnifyingglass", "edit-find-symbolic"},
        {"line.3.horizontal.decrease.circle", "view-sort-descending-symbolic"},
        {"ellipsis.circle", "view-more-horizontal-symbolic"},
        {"sidebar.trailing", "sidebar-show-right-symbolic"},
        {"sidebar.leading", "sidebar-show-symbolic"},
        {"play.fill", "media-playback-start-symbolic"},
        {"play.circle", "media-playback-start-symbolic"},
        {"pause.circle", "media-playback-pause-symbolic"},
        {"stop.fill", "media-playback-stop-symbolic"},
        {"power", "system-shutdown-symbolic"},
        {"paperplane.fill", "mail-send-symbolic"},
        {"link", "insert-link-symbolic"},
        {"link.badge.plus", "insert-link-symbolic"},
        {"eye", "view-reveal-symbolic"},
        {"eye.slash", "view-conceal-symbolic"},
        {"folder.badge.plus", "folder-new-symbolic"},
        {"rectangle.portrait.and.arrow.right", "system-log-out-symbolic"},
        // Status
        {"exclamationmark.triangle", "dialog-warning-symbolic"},
        {"exclamationmark.triangle.fill", "dialog-warning-symbolic"},
        {"exclamationmark.circle", "dialog-error-symbolic"},
        {"exclamationmark.circle.fill", "dialog-error-symbolic"},
        {"info.circle", "dialog-information-symbolic"},
        {"questionmark.circle", "dialog-question-symbolic"},
        {"questionmark.circle.fill", "dialog-question-symbolic"},
        {"lock.fill", "system-lock-screen-symbolic"},
        {"lock", "system-lock-screen-symbolic"},
        {"lock.shield.fill", "security-high-symbolic"},
        {"shield", "security-medium-symbolic"},
        {"shield.lefthalf.filled", "security-medium-symbolic"},
        {"bell", "preferences-system-notifications-symbolic"},
        {"bell.fill", "preferences-system-notifications-symbolic"},
        {"bell.badge", "preferences-system-notifications-symbolic"},
        {"bell.slash", "notifications-disabled-symbolic"},
        {"clock.badge.xmark", "appointment-missed-symbolic"},
        {"clock.badge.checkmark", "appointment-soon-symbolic"},
        // Things
        {"server.rack", "network-server-symbolic"},
        {"cpu", "computer-symbolic"},
        {"memorychip", "application-x-firmware-symbolic"},
        {"externaldrive", "drive-harddisk-symbolic"},
        {"externaldrive.fill", "drive-harddisk-symbolic"},
        {"externaldrive.fill.badge.plus", "drive-harddisk-symbolic"},
        {"externaldrive.fill.badge.minus", "drive-harddisk-symbolic"},
        {"internaldrive", "drive-harddisk-system-symbolic"},
        {"cylinder.split.1x2.fill", "drive-multidisk-symbolic"},
        {"opticaldisc.fill", "media-optical-symbolic"},
        {"camera.fill", "camera-photo-symbolic"},
        {"photo.stack", "image-x-generic-symbolic"},
        {"network", "network-workgroup-symbolic"},
        {"cable.connector", "network-wired-symbolic"},
        {"antenna.radiowaves.left.and.right", "network-wireless-symbolic"},
        {"globe", "web-browser-symbolic"},
        {"globe.desk", "web-browser-symbolic"},
        {"cloud", "weather-overcast-symbolic"},
        {"key", "dialog-password-symbolic"},
        {"key.fill", "dialog-password-symbolic"},
        {"key.viewfinder", "auth-smartcard-symbolic"},
        {"person.fill", "avatar-default-symbolic"},
        {"person.circle", "avatar-default-symbolic"},
        {"person.crop.circle.badge.exclamationmark", "user-status-pending-symbolic"},
        {"person.slash", "user-offline-symbolic"},
        {"person.2", "system-users-symbolic"},
        {"person.3.fill", "system-users-symbolic"},
        {"person.badge.key", "user-info-symbolic"},
        {"person.badge.key.fill", "user-info-symbolic"},
        {"person.badge.shield.checkmark.fill", "channel-secure-symbolic"},
        {"building.2", "user-home-symbolic"},
        {"tray", "mail-unread-symbolic"},
        {"tray.2", "folder-remote-symbolic"},
        {"tray.full.fill", "mail-send-receive-symbolic"},
        {"folder", "folder-symbolic"},
        {"folder.fill", "folder-symbolic"},
        {"doc", "text-x-generic-symbolic"},
        {"doc.text", "text-x-generic-symbolic"},
        {"text.page", "x-office-document-symbolic"},
        {"text.alignleft", "format-justify-left-symbolic"},
        {"text.line.last.and.arrowtriangle.forward", "view-list-symbolic"},
        {"list.bullet.rectangle", "view-list-bullet-symbolic"},
        {"list.bullet.rectangle.portrait", "view-list-bullet-symbolic"},
        {"checklist", "checkbox-checked-symbolic"},
        {"number", "view-list-ordered-symbolic"},
        {"tablecells", "x-office-spreadsheet-symbolic"},
        {"chart.xyaxis.line", "x-office-presentation-symbolic"},
        {"function", "system-run-symbolic"},
        {"terminal.fill", "utilities-terminal-symbolic"},
        {"chevron.left.forwardslash.chevron.right", "text-editor-symbolic"},
        {"shippingbox", "package-x-generic-symbolic"},
        {"archivebox", "package-x-generic-symbolic"},
        {"square.stack.3d.up", "view-app-grid-symbolic"},
        {"rectangle.stack", "view-paged-symbolic"},
        {"rectangle.split.3x1", "view-grid-symbolic"},
        {"rectangle.connected.to.line.below", "network-transmit-receive-symbolic"},
        {"arrow.triangle.branch", "send-to-symbolic"},
        {"arrow.triangle.swap", "media-playlist-shuffle-symbolic"},
        {"point.3.connected.trianglepath.dotted", "emblem-shared-symbolic"},
        {"point.3.filled.connected.trianglepath.dotted", "emblem-shared-symbolic"},
        {"flowchart", "view-continuous-symbolic"},
        {"signpost.right.fill", "mark-location-symbolic"},
        {"target", "find-location-symbolic"},
        {"bolt.horizontal.circle", "thunderbolt-symbolic"},
        {"gearshape", "emblem-system-symbolic"},
        {"gearshape.2", "preferences-system-symbolic"},
        {"slider.horizontal.3", "preferences-other-symbolic"},
        {"hammer", "applications-engineering-symbolic"},
        {"dollarsign.circle", "accessories-calculator-symbolic"},
    };
    return table;
}

// Reads the application palette on every call, so an icon without a colour of its own takes up a
// changed palette when it is next painted. QIcon::Active shares the default case with Normal, so
// it brings no change of tint; Selected uses the highlighted text's colour to match the text of a
// selected row.
QColor paletteTint(QIcon::Mode mode) {
    const QPalette palette = QApplication::palette();
    switch (mode) {
    case QIcon::Disabled: return palette.color(QPalette::Disabled, QPalette::WindowText);
    case QIcon::Selected: return palette.color(QPalette::Active, QPalette::HighlightedText);
    default: return palette.color(QPalette::Active, QPalette::WindowText);
    }
}

// Declared ahead because the engine's inline methods call it, while its definition stands below
// the class.
QString resolvedThemeName(const QString& symbolName);

// Draws the theme glyph in one colour, chosen when the icon is painted. The theme icon is looked
// up at paint time, so icons made before installIconTheme() still find their glyphs.
class SymbolIconEngine final : public QIconEngine {
public:
    SymbolIconEngine(QString symbolName, std::optional<QColor> color)
        : symbolName_(std::move(symbolName)), color_(std::move(color)) {}

    // QIcon clones the engine when a shared icon has to be detached; the name and the colour are
    // the whole state, so the copy needs nothing else.
    QIconEngine* clone() const override { return new SymbolIconEngine(symbolName_, color_); }
    QString key() const override { return QStringLiteral("pelko-symbol"); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // Renders in device pixels so the glyph stays sharp: a 16 × 16 rect at a ratio of 2 asks
        // for a 32 × 32 pixmap, which is then drawn into the 16 × 16 rect. A painter without a
        // device counts as ratio 1.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = scaledPixmap(rect.size() * dpr, mode, state, dpr);
        painter->drawPixmap(rect, pm);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // No ratio is passed here, so the size counts as device pixels, one to one.
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` is in device pixels: QIcon::pixmap(size, ratio) asks for size × ratio at `scale` ==
    // ratio, so the pixmap is `size` pixels drawn for that ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        Q_UNUSED(state);
        const QSize pixelSize = size;
        // A side of zero or less ends here with a null pixmap, since a painter cannot begin on an
        // empty one.
        if (pixelSize.isEmpty()) return QPixmap();
        QColor tint = color_ ? *color_ : paletteTint(mode);
        // A fixed colour has no disabled variant, so it is faded to 40% of its alpha: opaque red,
        // ffff0000, becomes 66ff0000. The palette brings its own disabled colour and is not faded
        // again.
        if (color_ && mode == QIcon::Disabled) tint.setAlphaF(tint.alphaF() * 0.4);

        const QString themeName = resolvedThemeName(symbolName_);
        // Uses the resolved name rather than the symbol, so symbols with the same glyph share an
        // entry. The tint is part of the key, so a changed palette colour or a disabled icon does
        // not pick up pixels of another colour. "trash" at 32 × 32 in opaque black gives
        // "pelko:user-trash-symbolic:32x32:ff000000" when the theme has that glyph.
        const QString cacheKey = QStringLiteral("pelko:%1:%2x%3:%4")
                                     .arg(themeName)
                                     .arg(pixelSize.width())
                                     .arg(pixelSize.height())
                                     .arg(tint.rgba(), 8, 16);
        QPixmap cached;
        // The cache may drop entries when it is full, so a miss only means drawing the glyph
        // again.
        if (QPixmapCache::find(cacheKey, &cached)) return cached;

        QPixmap out(pixelSize);
        // A new pixmap's pixels are uninitialised, and the tinting below goes by their alpha, so
        // they must start out fully transparent.
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        const QIcon base = themeName.isEmpty() ? QIcon() : QIcon::fromTheme(themeName);
        // The theme's glyph at exactly those pixels: a ratio of 1 given, so Qt does not scale the
        // size again by the screen's ratio (twice as large, cut to its middle).
        QPixmap glyph = base.isNull() ? QPixmap() : base.pixmap(pixelSize, 1.0);
        if (!glyph.isNull()) {
            // Keeps the glyph in the same unit as `out`, device pixels, whatever ratio it came
            // with.
            glyph.setDevicePixelRatio(1.0);
            QSize fitted = glyph.size();
            // Only shrinks, never enlarges: a 48 × 24 glyph for 32 × 32 becomes 32 × 16 and starts
            // 8 pixels down, while a 16 × 16 glyph for 24 × 24 keeps its size with 4 pixels free
            // on each side.
            if (fitted.width() > pixelSize.width() || fitted.height() > pixelSize.height())
                fitted.scale(pixelSize, Qt::KeepAspectRatio);
            const QRect target(QPoint((pixelSize.width() - fitted.width()) / 2,
                                      (pixelSize.height() - fitted.height()) / 2),
                               fitted);
            p.drawPixmap(target, glyph);
        } else {
            // No theme at all: a ring, so the control still shows something.
            const qreal w = pixelSize.width();
            const qreal h = pixelSize.height();
            // The ring spans 70% of the shorter side, which leaves room for its stroke: at 32 × 32
            // the diameter is 22.4, the pen 2.8 wide and the ring's box starts 4.8 from each edge.
            const qreal d = qMin(w, h) * 0.7;
            // At least one pixel wide, so a small ring stays visible: at 10 × 10 an eighth of the
            // diameter would be only 0.875. The black does not show in the end, as the tint
            // replaces it.
            QPen pen(Qt::black, qMax<qreal>(1.0, d / 8.0));
            p.setPen(pen);
            p.drawEllipse(QRectF((w - d) / 2, (h - d) / 2, d, d));
        }
        // SourceIn paints the tint only where something is already drawn, weighted by the alpha
        // found there. The glyph's shape and soft edges stay, empty pixels stay empty, and the
        // theme's own colours are lost, so glyph and ring both end up in the one tint.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(out.rect(), tint);
        // Painting has to be over before the pixmap's ratio is set and it is shared with the
        // cache.
        p.end();
        out.setDevicePixelRatio(scale);
        QPixmapCache::insert(cacheKey, out);
        return out;
    }

    // The glyph is fitted into whatever size is asked for, so the requested size is also the
    // actual one.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    // A list for callers that want sizes to choose from; scaledPixmap does not consult it and
    // draws other sizes as well.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }

    // Gives the name really used for drawing, which is the fallback's name when the symbol has no
    // glyph of its own.
    QString iconName() override { return resolvedThemeName(symbolName_); }

private:
    QString symbolName_;
    // Without a value the tint comes from the palette at each request; with one, that colour holds
    // in every mode, faded only for Disabled.
    std::optional<QColor> color_;
};

// Tries the mapped name and then the fallback, each only if the current theme has it. An unknown
// symbol maps to an empty name and so goes straight to the fallback. Nothing is remembered between
// calls, so the answer follows the theme set at that moment.
QString resolvedThemeName(const QString& symbolName) {
    const QString mapped = themeIconName(symbolName);
    if (!mapped.isEmpty() && QIcon::hasThemeIcon(mapped)) return mapped;
    if (QIcon::hasThemeIcon(fallbackThemeIconName())) return fallbackThemeIconName();
    return mapped;  // may still be empty or missing: the engine then draws its ring
}

}  // namespace

void installIconTheme() {
    QStringList paths = QIcon::themeSearchPaths();
    const QString shared = QStringLiteral("/usr/share/icons");
    // Added only when missing, so calling this again does not lengthen the list, and at the end,
    // so paths already set are searched first.
    if (!paths.contains(shared)) {
        paths.append(shared);
        QIcon::setThemeSearchPaths(paths);
    }
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    // hicolor is the common base theme of the freedesktop icon scheme, searched for names that
    // Adwaita lacks.
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
}

QString themeIconName(const QString& symbolName) {
    // An unknown symbol gives an empty string, which resolvedThemeName reads as having no mapping.
    return symbolTable().value(symbolName);
}

QStringList knownSymbolNames() {
    QStringList names = symbolTable().keys();
    // QHash returns its keys in no fixed order; sorting makes the list the same on every call.
    names.sort();
    return names;
}

// This is a theme icon name, not a symbol: resolvedThemeName checks and returns it without going
// through the table. "gearshape" maps to the same icon, so a missing glyph looks just like that
// symbol.
QString fallbackThemeIconName() {
    return QStringLiteral("emblem-system-symbolic");
}

// The QIcon takes ownership of the engine. The name is not checked here; an unknown one shows only
// when painted, as the fallback or the ring.
QIcon pelkoIcon(const QString& symbolName) {
    return QIcon(new SymbolIconEngine(symbolName, std::nullopt));
}

// For icons whose colour carries a meaning of its own: it stays the same on a selected row and
// under another palette.
QIcon pelkoIcon(const QString& symbolName, const QColor& color) {
    return QIcon(new SymbolIconEngine(symbolName, color));
}

}  // namespace pelko
