#include "Pelko/views/frame/BoundedText.h"

#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

#include <vector>

namespace pelko {

namespace {

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar(QChar::ParagraphSeparator) || c == QChar(QChar::LineSeparator);
}

// Where a piece of at most `limit` characters from `from` ends, never between a surrogate pair.
qsizetype pieceEnd(QStringView text, qsizetype from, qsizetype limit) {
    qsizetype end = qMin(text.size(), from + limit);
    if (end < text.size() && end > from && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate()) --end;
    return end;
}

constexpr int kSoftBreakProperty = QTextFormat::UserProperty + 17;

// The widest a label asks to be: a longer text wraps.
constexpr int kPreferredWidth = 360;

}  // namespace

void LineCutter::append(QStringView piece, QString& out) {
    out.reserve(out.size() + piece.size() + piece.size() / kDisplayLineLength + 1);
    const QChar* data = piece.data();
    const qsizetype size = piece.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = data[i];
        if (c == u'\n') {
            lineLength_ = 0;
            continue;
        }
        // A pair that would not fit whole goes to the next line; its low half never starts one.
        const bool full = lineLength_ >= kDisplayLineLength ||
                          (c.isHighSurrogate() && lineLength_ == kDisplayLineLength - 1);
        if (full && !c.isLowSurrogate()) {
            out.append(QStringView(data + runStart, i - runStart));
            out.append(u'\n');
            runStart = i;
            lineLength_ = 0;
            ++breaks_;
        }
        ++lineLength_;
    }
    out.append(QStringView(data + runStart, size - runStart));
}

QString cutLongLines(QStringView text) {
    QString out;
    LineCutter cutter;
    cutter.append(text, out);
    return out;
}

QString controlsAsSymbols(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r') {
            out.append(c);
        } else if (u < 0x20) {
            out.append(QChar(char16_t(0x2400 + u)));
        } else if (u == 0x7f) {
            out.append(QChar(char16_t(0x2421)));
        } else {
            out.append(c);
        }
    }
    return out;
}

LabelText labelTextOf(QStringView text, int maxLines) {
    LabelText result;
    const qsizetype size = text.size();
    qsizetype at = 0;
    int lines = 0;
    while (at <= size && lines < maxLines) {
        // The last line is looked at only as far as it is shown.
        const qsizetype scanTo = lines + 1 == maxLines ? qMin(size, at + kLabelCharsPerLine + 1) : size;
        qsizetype end = at;
        while (end < scanTo && !isLineBreak(text[end])) ++end;
        if (end == scanTo && scanTo < size) {
            const qsizetype ownEnd = pieceEnd(text, at, kLabelCharsPerLine);
            if (lines > 0) result.text.append(QChar(QChar::LineSeparator));
            result.text.append(controlsAsSymbols(text.mid(at, ownEnd - at)));
            result.cut = true;
            return result;
        }
        const qsizetype ownEnd = pieceEnd(text, at, qMin<qsizetype>(end - at, kLabelCharsPerLine));
        if (lines > 0) result.text.append(QChar(QChar::LineSeparator));
        result.text.append(controlsAsSymbols(text.mid(at, ownEnd - at)));
        if (ownEnd < end) result.cut = true;
        ++lines;
        if (end >= size) {
            at = size + 1;
            break;
        }
        // \r\n is one break.
        at = end + ((text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n') ? 2 : 1);
        if (at >= size) {
            at = size + 1;
            break;
        }
    }
    if (at <= size) result.cut = true;
    return result;
}

QString boundedCellText(QStringView text, int maxLines) {
    LabelText shown = labelTextOf(text, maxLines);
    shown.text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    if (shown.cut) shown.text.append(QChar(0x2026));
    return shown.text;
}

WrappedText wrappedText(const QString& text, const QFont& font, int width, int maxLines, bool cut) {
    WrappedText result;
    if (text.isEmpty() || width <= 0 || maxLines <= 0) return result;
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    const QChar separator(QChar::LineSeparator);
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        QString piece = text.mid(line.textStart(), line.textLength());
        while (piece.endsWith(separator)) piece.chop(1);
        if (result.lines.size() == maxLines - 1) {
            const qsizetype restStart = line.textStart();
            const qsizetype breakAt = text.indexOf(separator, restStart);
            const QString own = breakAt < 0 ? text.mid(restStart) : text.mid(restStart, breakAt - restStart);
            result.cut = cut || breakAt >= 0 || metrics.horizontalAdvance(own) > width;
            result.lines.append(result.cut ? metrics.elidedText(own + QChar(0x2026), Qt::ElideRight, width) : own);
            break;
        }
        result.lines.append(piece);
    }
    layout.endLayout();
    if (result.lines.size() < maxLines && cut) result.cut = true;
    return result;
}

// --- BoundedLabel ------------------------------------------------------------------------------

BoundedLabel::BoundedLabel(int maxLines, QWidget* parent) : BoundedLabel(QString(), maxLines, parent) {}

BoundedLabel::BoundedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(parent), maxLines_(qMax(1, maxLines)) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
}

void BoundedLabel::setText(const QString& text) {
    QLabel::setText(text);
    updateCutState();
}

void BoundedLabel::refreshSource() const {
    const QString current = text();
    if (current.constData() == source_.constData() && current.size() == source_.size()) return;
    source_ = current;
    cachedWidth_ = -1;
    // Short texts that wrap at their words are left to QLabel (selection and all).
    bool bounded = current.size() > qsizetype(maxLines_) * 80 || current.size() > 1000;
    if (!bounded) {
        int lines = 1;
        qsizetype run = 0;
        for (const QChar c : current) {
            if (isLineBreak(c)) {
                ++lines;
                run = 0;
            } else if (c.isSpace()) {
                run = 0;
            } else if (++run > 32 || c.unicode() < 0x20 || c.unicode() == 0x7f) {
                bounded = true;
                break;
            }
        }
        if (lines > maxLines_) bounded = true;
    }
    bounded_ = bounded;
    prepared_ = bounded ? labelTextOf(current, maxLines_) : LabelText{};
}

bool BoundedLabel::isBounded() const {
    refreshSource();
    return bounded_;
}

const BoundedLabel::Layout& BoundedLabel::layoutFor(int width) const {
    refreshSource();
    if (width == cachedWidth_) return cached_;
    cachedWidth_ = width;
    cached_ = wrappedText(prepared_.text, font(), width, maxLines_, prepared_.cut);
    return cached_;
}

bool BoundedLabel::mayBeCut() const {
    return isBounded() && (prepared_.cut || source_.size() > qsizetype(maxLines_) * 40);
}

bool BoundedLabel::isAlwaysCut() const {
    return isBounded() && prepared_.cut;
}

bool BoundedLabel::isCut() const {
    if (isBounded()) return layoutFor(contentsRect().width()).cut;
    if (text().isEmpty()) return false;
    // Drawn by QLabel, a short text wraps at its words only: the narrowest it fits in is its
    // widest word, past which that word runs over the label's edge.
    return width() < QLabel::minimumSizeHint().width();
}

void BoundedLabel::updateCutState() {
    const bool hiddenItself = testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden);
    // Not shown yet, the width it will have is not known: only a text cut at any width counts.
    const bool cut = hiddenItself ? false : isVisible() ? isCut() : isAlwaysCut();
    if (cut == cutTold_) return;
    cutTold_ = cut;
    emit cutChanged(cut);
}

bool BoundedLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::FontChange:
        updateCutState();
        break;
    default:
        break;
    }
    return handled;
}

QStringList BoundedLabel::visibleLines() const {
    if (!isBounded()) return text().split(u'\n');
    return layoutFor(contentsRect().width()).lines;
}

int BoundedLabel::heightForWidth(int width) const {
    if (!isBounded()) return QLabel::heightForWidth(width);
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    const int lines = qMax<int>(1, static_cast<int>(layoutFor(inner).lines.size()));
    return lines * QFontMetrics(font()).lineSpacing() + margins.top() + margins.bottom();
}

QSize BoundedLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    if (!isBounded()) {
        if (!wordWrap() || text().isEmpty()) return QLabel::sizeHint();
        // QLabel's own guess for a wrapped text is a narrow block (for a selectable label, about a
        // golden rectangle): an identifier such as "ho-mysql-primary" would stand on three lines
        // beside room for one. The text's own width instead, up to that of a long text.
        const QFontMetricsF metrics(font());
        const QString shown = text();
        qreal widest = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= shown.size(); ++i) {
            if (i < shown.size() && !isLineBreak(shown.at(i))) continue;
            widest = qMax(widest, metrics.horizontalAdvance(shown.mid(start, i - start)));
            start = i + 1;
        }
        const int width = qMin(qCeil(widest) + 2, kPreferredWidth) + 2 * margin() + margins.left() + margins.right();
        return QSize(width, heightForWidth(width));
    }
    const QFontMetrics metrics(font());
    const int width = qMin(metrics.horizontalAdvance(prepared_.text.left(200)) + 2, kPreferredWidth) + margins.left() +
                      margins.right();
    return QSize(width, heightForWidth(width));
}

QSize BoundedLabel::minimumSizeHint() const {
    if (!isBounded()) return QLabel::minimumSizeHint();
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    return QSize(metrics.averageCharWidth() * 4 + margins.left() + margins.right(),
                 metrics.lineSpacing() + margins.top() + margins.bottom());
}

void BoundedLabel::paintEvent(QPaintEvent* event) {
    // A text set through QLabel::setText is told here, after the paint.
    if (isCut() != cutTold_) QMetaObject::invokeMethod(this, &BoundedLabel::updateCutState, Qt::QueuedConnection);
    if (!isBounded()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics(font());
    const QRect area = contentsRect();
    int y = area.top();
    for (const QString& line : layoutFor(area.width()).lines) {
        painter.drawText(QRect(area.left(), y, area.width(), metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += metrics.lineSpacing();
    }
}

// Bounded, the label's selection would make Qt lay the whole text out: its events stop here.
void BoundedLabel::mousePressEvent(QMouseEvent* event) {
    if (isBounded()) QWidget::mousePressEvent(event);
    else QLabel::mousePressEvent(event);
}
void BoundedLabel::mouseMoveEvent(QMouseEvent* event) {
    if (isBounded()) QWidget::mouseMoveEvent(event);
    else QLabel::mouseMoveEvent(event);
}
void BoundedLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (isBounded()) QWidget::mouseReleaseEvent(event);
    else QLabel::mouseReleaseEvent(event);
}
void BoundedLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (isBounded()) QWidget::mouseDoubleClickEvent(event);
    else QLabel::mouseDoubleClickEvent(event);
}
void BoundedLabel::keyPressEvent(QKeyEvent* event) {
    if (isBounded()) QWidget::keyPressEvent(event);
    else QLabel::keyPressEvent(event);
}
void BoundedLabel::contextMenuEvent(QContextMenuEvent* event) {
    if (isBounded()) QWidget::contextMenuEvent(event);
    else QLabel::contextMenuEvent(event);
}

void BoundedLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) cachedWidth_ = -1;
    QLabel::changeEvent(event);
}

// --- BoundedTextView ---------------------------------------------------------------------------

BoundedTextView::BoundedTextView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void BoundedTextView::retireDocument() {
    QTextDocument* old = document();
    if (old->characterCount() <= kViewCharsPerStep) {
        clear();
        return;
    }
    auto* fresh = new QTextDocument(this);
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
    fresh->setUndoRedoEnabled(false);
    fresh->setDefaultFont(old->defaultFont());
    fresh->setDefaultTextOption(old->defaultTextOption());
    // Taken from the editor's control first, which would delete a document of its own at once.
    old->setParent(this);
    setDocument(fresh);
    retiring_.append(old);
    scheduleNextStep();
}

bool BoundedTextView::retireNextStep() {
    if (retiring_.isEmpty()) return false;
    QTextDocument* old = retiring_.front();
    if (!old) {
        retiring_.pop_front();
        return !retiring_.isEmpty();
    }
    const int count = old->characterCount();
    if (count <= kViewCharsPerStep * 4) {
        retiring_.pop_front();
        delete old;
    } else {
        QTextCursor cursor(old);
        cursor.movePosition(QTextCursor::End);
        cursor.setPosition(qMax(0, count - 1 - int(kViewCharsPerStep) * 4), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    return !retiring_.isEmpty();
}

void BoundedTextView::showText(const QString& text) {
    const std::uint64_t generation = ++generation_;
    retireDocument();
    pending_.clear();
    offset_ = 0;
    if (text.size() <= kOffThreadChars) {
        preparing_ = false;
        startAppending(cutLongLines(text));
        return;
    }
    preparing_ = true;
    runAsync(
        this, [text] { return cutLongLines(text); },
        [this, generation](AsyncResult<QString> result) {
            if (generation != generation_) return;  // a newer text is being shown
            preparing_ = false;
            startAppending(result.ok() ? result.takeValue() : QString());
        });
}

void BoundedTextView::startAppending(QString prepared) {
    pending_ = std::move(prepared);
    offset_ = 0;
    appendNextStep();
    scheduleNextStep();
}

bool BoundedTextView::appendNextStep() {
    if (offset_ >= pending_.size()) {
        if (!preparing_ && !pending_.isEmpty()) {
            pending_.clear();
            offset_ = 0;
        }
        return false;
    }
    const qsizetype end = pieceEnd(pending_, offset_, kViewCharsPerStep);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringView(pending_).mid(offset_, end - offset_).toString());
    offset_ = end;
    if (offset_ >= pending_.size()) {
        pending_.clear();
        offset_ = 0;
        moveCursor(QTextCursor::Start);
        emit textShown();
        return false;
    }
    return true;
}

void BoundedTextView::scheduleNextStep() {
    if (stepScheduled_ || (offset_ >= pending_.size() && retiring_.isEmpty())) return;
    stepScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        stepScheduled_ = false;
        // One step a turn: the text shown first, then what is left of an earlier document.
        if (!appendNextStep()) retireNextStep();
        scheduleNextStep();
    });
}

// --- LargeTextEditor ---------------------------------------------------------------------------

LargeTextEditor::LargeTextEditor(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChange, this, &LargeTextEditor::markTypedBreaks);
}

void LargeTextEditor::setLargeText(const QString& text) {
    // Lines cut into blocks; which block continues the one before it.
    QString shown;
    shown.reserve(text.size() + text.size() / kDisplayLineLength + 1);
    std::vector<int> softBlocks;
    int block = 0;
    qsizetype at = 0;
    const QStringView view(text);
    while (true) {
        const qsizetype found = text.indexOf(u'\n', at);
        const qsizetype end = found < 0 ? text.size() : found;
        qsizetype from = at;
        bool first = true;
        do {
            const qsizetype pieceTo = pieceEnd(view, from, qMin(kDisplayLineLength, end - from));
            if (!first) {
                shown.append(u'\n');
                softBlocks.push_back(++block);
            }
            shown.append(view.mid(from, pieceTo - from));
            first = false;
            from = pieceTo;
        } while (from < end);
        if (found < 0) break;
        shown.append(u'\n');
        ++block;
        at = found + 1;
    }
    marking_ = true;
    const bool undo = isUndoRedoEnabled();
    setUndoRedoEnabled(false);
    setPlainText(shown);
    if (!softBlocks.empty()) {
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        for (const int number : softBlocks) {
            const QTextBlock target = document()->findBlockByNumber(number);
            cursor.setPosition(target.position());
            QTextBlockFormat format = target.blockFormat();
            format.setProperty(kSoftBreakProperty, true);
            cursor.setBlockFormat(format);
        }
        cursor.endEditBlock();
    }
    setUndoRedoEnabled(undo);
    marking_ = false;
    moveCursor(QTextCursor::Start);
}

QString LargeTextEditor::largeText() const {
    QString out;
    out.reserve(document()->characterCount());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin() && !block.blockFormat().boolProperty(kSoftBreakProperty)) out.append(u'\n');
        out.append(block.text());
    }
    return out;
}

void LargeTextEditor::insertFromMimeData(const QMimeData* source) {
    const QString text = source ? source->text() : QString();
    bool longLine = false;
    for (qsizetype at = 0; at < text.size() && !longLine;) {
        qsizetype end = text.indexOf(u'\n', at);
        if (end < 0) end = text.size();
        longLine = end - at > kDisplayLineLength;
        at = end + 1;
    }
    if (!longLine) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QStringView view(text);
    QTextCursor cursor = textCursor();
    marking_ = true;
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    qsizetype at = 0;
    bool firstLine = true;
    while (at <= text.size()) {
        qsizetype end = text.indexOf(u'\n', at);
        if (end < 0) end = text.size();
        if (!firstLine) {
            QTextBlockFormat hard = cursor.blockFormat();
            hard.clearProperty(kSoftBreakProperty);
            cursor.insertBlock(hard);
        }
        qsizetype from = at;
        bool firstPiece = true;
        do {
            // The first piece shares its block with what was there before.
            const qsizetype room = firstPiece ? qMax<qsizetype>(0, kDisplayLineLength - cursor.block().text().size())
                                              : kDisplayLineLength;
            const qsizetype pieceTo = pieceEnd(view, from, qMin(room, end - from));
            if (!firstPiece) {
                QTextBlockFormat soft = cursor.blockFormat();
                soft.setProperty(kSoftBreakProperty, true);
                cursor.insertBlock(soft);
            }
            cursor.insertText(view.mid(from, pieceTo - from).toString());
            firstPiece = false;
            from = pieceTo;
        } while (from < end);
        firstLine = false;
        at = end + 1;
    }
    cursor.endEditBlock();
    marking_ = false;
    setTextCursor(cursor);
    ensureCursorVisible();
}

// A block that begins after a break just typed or pasted follows a real line break, whatever
// format it took over from the block it was split from.
void LargeTextEditor::markTypedBreaks(int position, int, int charsAdded) {
    if (marking_ || charsAdded <= 0) return;
    marking_ = true;
    QTextBlock block = document()->findBlock(position);
    if (block.isValid()) block = block.next();
    QTextCursor cursor(document());
    bool editing = false;
    while (block.isValid() && block.position() <= position + charsAdded) {
        if (block.blockFormat().boolProperty(kSoftBreakProperty)) {
            if (!editing) {
                cursor.joinPreviousEditBlock();
                editing = true;
            }
            cursor.setPosition(block.position());
            QTextBlockFormat format = block.blockFormat();
            format.clearProperty(kSoftBreakProperty);
            cursor.setBlockFormat(format);
        }
        block = block.next();
    }
    if (editing) cursor.endEditBlock();
    marking_ = false;
}

// --- Show all ----------------------------------------------------------------------------------

QDialog* showAllSheet(const QString& title, const QString& text, QWidget* parent) {
    auto* sheet = new QDialog(parent);
    sheet->setObjectName(QStringLiteral("showAllSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setMinimumSize(600, 420);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* heading = new BoundedLabel(title, 1);
    QHBoxLayout* header = addSheetHeader(column, heading);
    auto* copy = new CopyButton(title);
    copy->setObjectName(QStringLiteral("copyAllButton"));
    copy->setLabels(QStringLiteral("Copy"), QStringLiteral("Copied"));
    copy->setValueProvider([text] { return text; });
    header->addWidget(copy);
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setAutoDefault(false);
    header->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, sheet, &QDialog::reject);
    auto* view = new BoundedTextView;
    view->setObjectName(QStringLiteral("showAllText"));
    view->setFont(monospacedFont());
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    column->addWidget(view, 1);
    view->showText(text);
    sheet->open();
    return sheet;
}

void showAllWhileCut(BoundedLabel* label, QWidget* button) {
    button->setVisible(label->toldCut());
    QObject::connect(label, &BoundedLabel::cutChanged, button, [label, button](bool cut) {
        button->setVisible(cut);
        if (cut) return;
        // The label tells while it is laid out, which may be in the middle of the button's own
        // show: hidden then, the button is still drawn, yet counted hidden, so Tab never reaches
        // it. Once that show is over, the hide is made again for good.
        QTimer::singleShot(0, button, [label, button] {
            if (label->toldCut() || !button->isVisible() || !button->isHidden()) return;
            button->setVisible(true);
            button->setVisible(false);
        });
    });
}

QWidget* withShowAllWhileCut(BoundedLabel* label, const QString& title) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(label);
    auto addButton = [column, label, title] {
        QPushButton* button = showAllButton(title, [label] { return label->text(); });
        column->addWidget(button, 0, Qt::AlignLeft);
        showAllWhileCut(label, button);
    };
    if (label->toldCut()) {
        addButton();
    } else {
        // Made once, the first time the label is cut; from then on it follows the label itself.
        auto* once = new QObject(box);
        QObject::connect(label, &BoundedLabel::cutChanged, once, [once, label, addButton](bool cut) {
            if (!cut) return;
            QObject::disconnect(label, &BoundedLabel::cutChanged, once, nullptr);
            once->deleteLater();
            addButton();
        });
    }
    return box;
}

QPushButton* showAllButton(const QString& title, std::function<QString()> provider) {
    auto* button = new QPushButton(QStringLiteral("Show all"));
    button->setObjectName(QStringLiteral("showAllButton"));
    button->setFlat(true);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [button, title, provider = std::move(provider)] {
        showAllSheet(title, provider(), button->window());
    });
    return button;
}

}  // namespace pelko

#include "moc_BoundedText.cpp"
