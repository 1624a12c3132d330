#include "Pelko/views/frame/BoundedText.h"

#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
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
            out.append(cut_);
            runStart = i;
            lineLength_ = 0;
            ++breaks_;
        }
        ++lineLength_;
    }
    out.append(QStringView(data + runStart, size - runStart));
}

QString cutLongLines(QStringView text, QChar cut) {
    QString out;
    LineCutter cutter(cut);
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

// --- SoftBreakTextEdit -------------------------------------------------------------------------

namespace {

// A block that continues the line of the one before it. An editor keeps the mark in the block's
// format, which undo and redo bring back with the block; a view, whose text is never edited, in the
// block's user state, which is set without a change of the document (no layout, no signal).
constexpr int kSoftBreakState = 1;
bool isSoft(const QTextBlock& block) {
    return block.userState() == kSoftBreakState || block.blockFormat().boolProperty(kSoftBreakProperty);
}

// The document makes a paragraph break of every LF, CR LF, lone CR, U+2029 and frame mark (U+FDD0,
// U+FDD1) it is given: the text with each of them as one LF, so that its lines and the editor's
// blocks keep in step. Most texts have none but LF, and are given back as they are.
QString withLineFeeds(QString text) {
    const QStringView view(text);
    const auto has = [view](char16_t c) { return view.contains(QChar(c)); };
    if (!has(u'\r') && !has(0x2029) && !has(0xFDD0) && !has(0xFDD1)) return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const char16_t c : {char16_t(u'\r'), char16_t(0x2029), char16_t(0xFDD0), char16_t(0xFDD1)})
        text.replace(QChar(c), QChar(u'\n'));
    return text;
}

// What a view appends of `text`: its line breaks as LF, its long lines cut with kSoftMark, which
// the document takes as a separator, one character for one, as it does LF.
constexpr QChar kSoftMark = QChar(QChar::ParagraphSeparator);
QString prepareForView(const QString& text) { return cutLongLines(withLineFeeds(text), kSoftMark); }

// Where the line of `text` (line breaks as LF) from `at` ends, and where the next one begins (-1:
// none follows).
struct LineSpan {
    qsizetype end;
    qsizetype next;
};
LineSpan lineFrom(QStringView text, qsizetype at) {
    const qsizetype found = text.indexOf(u'\n', at);
    return found < 0 ? LineSpan{text.size(), -1} : LineSpan{found, found + 1};
}

// What a screen reader reads of a view or editor with soft breaks: the text as written, every
// offset counted in it (a soft break is no character), as its copy gives it. Words and sentences
// are found within kAccessibleReach characters of the offset asked about, so that a caret step
// never walks a megabyte-long line; a longer run is read in pieces of that size.
constexpr int kAccessibleReach = 2 * int(kDisplayLineLength);

class SoftBreakTextAccessible : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    explicit SoftBreakTextAccessible(SoftBreakTextEdit* editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}

    SoftBreakTextEdit* editor() const { return static_cast<SoftBreakTextEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.multiLine = true;
        if (editor()->isReadOnly()) state.readOnly = true;
        else state.editable = true;
        return state;
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return editor()->largeText();
        return QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString& text) override {
        if (type != QAccessible::Value) {
            QAccessibleWidget::setText(type, text);
            return;
        }
        if (editor()->isReadOnly()) return;
        QTextCursor cursor(editor()->document());
        cursor.select(QTextCursor::Document);
        editor()->insertLargeText(cursor, text);
        editor()->setTextCursor(cursor);
    }

    // --- selection and caret

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = editor()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection()) return;
        *startOffset = editor()->textOffset(cursor.selectionStart());
        *endOffset = editor()->textOffset(cursor.selectionEnd());
    }
    int selectionCount() const override { return editor()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex != 0) return;
        QTextCursor cursor = editor()->textCursor();
        cursor.clearSelection();
        editor()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        editor()->setTextCursor(rangeCursor(startOffset, endOffset));
    }
    int cursorPosition() const override { return editor()->textOffset(editor()->textCursor().position()); }
    void setCursorPosition(int position) override { editor()->setTextCursor(rangeCursor(position, position)); }

    // --- text

    QString text(int startOffset, int endOffset) const override {
        const int length = editor()->textLength();
        if (endOffset < 0 || endOffset > length) endOffset = length;
        startOffset = qBound(0, startOffset, endOffset);
        return editor()->textBetween(editor()->documentPosition(startOffset), editor()->documentPosition(endOffset));
    }
    int characterCount() const override { return editor()->textLength(); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override {
        return unitText(unitAt(offset, type), startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override {
        const Unit at = unitAt(offset, type);
        return unitText(at.start > 0 ? unitAt(at.start - 1, type) : Unit{}, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override {
        const Unit at = unitAt(offset, type);
        return unitText(at.end >= 0 && at.end < characterCount() ? unitAt(at.end, type) : Unit{}, startOffset, endOffset);
    }

    // The editor's text has one format throughout: the editor's font and colours.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        *startOffset = 0;
        *endOffset = length;
        const QFont font = editor()->font();
        const QPalette palette = editor()->palette();
        const auto rgb = [](const QColor& colour) {
            return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
        };
        QString attributes;
        attributes += QStringLiteral("font-family:\"%1\";").arg(font.family());
        if (font.pointSizeF() > 0) attributes += QStringLiteral("font-size:%1pt;").arg(font.pointSizeF());
        attributes += font.italic() ? QStringLiteral("font-style:italic;") : QStringLiteral("font-style:normal;");
        attributes += QStringLiteral("font-weight:%1;").arg(font.weight() >= QFont::Bold ? QStringLiteral("bold")
                                                                                          : QStringLiteral("normal"));
        attributes += QStringLiteral("color:%1;").arg(rgb(palette.color(QPalette::Text)));
        attributes += QStringLiteral("background-color:%1;").arg(rgb(palette.color(QPalette::Base)));
        return attributes;
    }

    // --- geometry

    QRect characterRect(int offset) const override {
        if (offset < 0 || offset > characterCount()) return QRect();
        QTextCursor cursor(editor()->document());
        cursor.setPosition(characterPosition(offset));
        QRect rect = editor()->cursorRect(cursor);
        const QString character = text(offset, offset + 1);
        rect.setWidth(qMax(1, editor()->fontMetrics().horizontalAdvance(character)));
        return QRect(editor()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = editor()->viewport()->mapFromGlobal(point);
        if (!editor()->viewport()->rect().contains(local)) return -1;
        return editor()->textOffset(editor()->cursorForPosition(local).position());
    }
    void scrollToSubstring(int startIndex, int) override {
        QTextCursor cursor = rangeCursor(startIndex, startIndex);
        if (editor()->viewport()->rect().contains(editor()->cursorRect(cursor))) return;
        // The vertical scroll bar of a plain-text editor counts the lines drawn.
        const QTextBlock block = cursor.block();
        int line = 0;
        if (QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0)
            line = qMax(0, layout->lineForTextPosition(cursor.positionInBlock()).lineNumber());
        editor()->verticalScrollBar()->setValue(block.firstLineNumber() + line);
    }

    // --- editing

    void deleteText(int startOffset, int endOffset) override {
        if (editor()->isReadOnly()) return;
        QTextCursor cursor = rangeCursor(startOffset, endOffset);
        cursor.removeSelectedText();
        editor()->setTextCursor(cursor);
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (editor()->isReadOnly()) return;
        QTextCursor cursor = rangeCursor(startOffset, endOffset);
        editor()->insertLargeText(cursor, text);
        editor()->setTextCursor(cursor);
    }

    using QAccessibleWidget::text;

private:
    struct Unit {
        int start = -1;
        int end = -1;
    };

    // The position of the document in front of the character at `offset`: at a soft break, the
    // start of the block that goes on (documentPosition gives the end of the one before).
    int characterPosition(int offset) const {
        int position = editor()->documentPosition(offset);
        for (QTextBlock block = editor()->document()->findBlock(position);
             block.isValid() && position == block.position() + block.length() - 1 && block.next().isValid() &&
             isSoft(block.next());
             block = block.next())
            position = block.next().position();
        return position;
    }

    // A range's start (and a caret) stands in front of its first character, its end after its last.
    QTextCursor rangeCursor(int anchor, int position) const {
        const auto at = [this](int offset, bool front) {
            return front ? characterPosition(offset) : editor()->documentPosition(offset);
        };
        QTextCursor cursor(editor()->document());
        cursor.setPosition(at(anchor, anchor <= position));
        cursor.setPosition(at(position, position < anchor || position == anchor), QTextCursor::KeepAnchor);
        return cursor;
    }

    QString unitText(Unit unit, int* startOffset, int* endOffset) const {
        *startOffset = unit.start;
        *endOffset = unit.end;
        return unit.start < 0 ? QString() : text(unit.start, unit.end);
    }

    // The character, word, sentence, line or paragraph at `offset`, in offsets of the text. A line
    // is a line as drawn; a paragraph (and a line that ends one) takes its line break with it.
    Unit unitAt(int offset, QAccessible::TextBoundaryType type) const {
        const int length = characterCount();
        if (offset < 0 || offset > length) return {};
        switch (type) {
        case QAccessible::NoBoundary: return {0, length};
        case QAccessible::CharBoundary: return finderUnit(offset, QTextBoundaryFinder::Grapheme, 8);
        case QAccessible::WordBoundary: return finderUnit(offset, QTextBoundaryFinder::Word, kAccessibleReach);
        case QAccessible::SentenceBoundary: return finderUnit(offset, QTextBoundaryFinder::Sentence, kAccessibleReach);
        case QAccessible::LineBoundary: {
            QTextCursor cursor(editor()->document());
            cursor.setPosition(characterPosition(offset));
            const QPair<int, int> line = QAccessible::qAccessibleTextBoundaryHelper(cursor, QAccessible::LineBoundary);
            return withLineBreak({editor()->textOffset(line.first), editor()->textOffset(line.second)}, line.second);
        }
        case QAccessible::ParagraphBoundary: {
            QTextBlock first = editor()->document()->findBlock(characterPosition(offset));
            while (first.isValid() && isSoft(first) && first.previous().isValid()) first = first.previous();
            QTextBlock last = first;
            while (last.next().isValid() && isSoft(last.next())) last = last.next();
            const int end = last.position() + last.length() - 1;
            return withLineBreak({editor()->textOffset(first.position()), editor()->textOffset(end)}, end);
        }
        }
        return {};
    }

    // `unit` ending at `position` of the document, with the line break there when one follows.
    Unit withLineBreak(Unit unit, int position) const {
        const QTextBlock block = editor()->document()->findBlock(position);
        if (block.isValid() && position == block.position() + block.length() - 1 && block.next().isValid() &&
            !isSoft(block.next()))
            ++unit.end;
        return unit;
    }

    Unit finderUnit(int offset, QTextBoundaryFinder::BoundaryType type, int reach) const {
        const int length = characterCount();
        if (offset >= length) return {length, length};
        const int from = qMax(0, offset - reach);
        const int to = qMin(length, offset + reach);
        const QString window = text(from, to);
        QTextBoundaryFinder finder(type, window);
        finder.setPosition(offset - from);
        int start = offset - from;
        if (!finder.isAtBoundary()) start = qMax<qsizetype>(0, finder.toPreviousBoundary());
        finder.setPosition(offset - from);
        qsizetype end = finder.toNextBoundary();
        if (end < 0) end = window.size();
        return {from + start, from + int(end)};
    }
};

QAccessibleInterface* softBreakTextAccessible(const QString& key, QObject* object) {
    if (key != QLatin1String(SoftBreakTextEdit::staticMetaObject.className())) return nullptr;
    auto* editor = qobject_cast<SoftBreakTextEdit*>(object);
    return editor ? new SoftBreakTextAccessible(editor) : nullptr;
}

// Before the first view or editor is asked for its interface.
void installSoftBreakTextAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(&softBreakTextAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace

SoftBreakTextEdit::SoftBreakTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    installSoftBreakTextAccessible();
    watchDocument();
}

void SoftBreakTextEdit::watchDocument() {
    disconnect(watched_);
    watched_ = connect(document(), &QTextDocument::contentsChange, this, [this] { softBreaksKnown_ = false; });
    softBreaksKnown_ = false;
}

void SoftBreakTextEdit::markSoftBreaks(const std::vector<int>& positions) {
    for (const int position : positions) {
        QTextBlock target = document()->findBlock(position + 1);
        if (target.position() == position + 1) target.setUserState(kSoftBreakState);
    }
    softBreaksKnown_ = false;
}

QString SoftBreakTextEdit::largeText() const { return textBetween(0, document()->characterCount() - 1); }

QString SoftBreakTextEdit::textBetween(int from, int to) const {
    QString out;
    if (to <= from) return out;
    out.reserve(to - from);
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        const int start = block.position();
        const QString text = block.text();
        const int begin = qMax(from, start) - start;
        const int end = qMin<int>(to - start, text.size());
        if (end > begin) out.append(QStringView(text).mid(begin, end - begin));
        // The separator after the block is in the range: a line break unless the next block
        // continues this one.
        const int separator = start + int(text.size());
        const QTextBlock next = block.next();
        if (separator >= from && separator < to && next.isValid() && !isSoft(next)) out.append(u'\n');
    }
    return out;
}

const std::vector<int>& SoftBreakTextEdit::softBreaks() const {
    if (!softBreaksKnown_) {
        softBreaks_.clear();
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            if (block != document()->begin() && isSoft(block)) softBreaks_.push_back(block.position() - 1);
        softBreaksKnown_ = true;
    }
    return softBreaks_;
}

int SoftBreakTextEdit::textLength() const { return document()->characterCount() - 1 - int(softBreaks().size()); }

int SoftBreakTextEdit::textOffset(int position) const {
    const std::vector<int>& breaks = softBreaks();
    position = qBound(0, position, document()->characterCount() - 1);
    return position - int(std::lower_bound(breaks.begin(), breaks.end(), position) - breaks.begin());
}

int SoftBreakTextEdit::documentPosition(int offset) const {
    const std::vector<int>& breaks = softBreaks();
    offset = qBound(0, offset, textLength());
    // The k-th soft separator stands at text offset breaks[k] - k; the position wanted lies before
    // the first separator at or after `offset`.
    int low = 0;
    int high = int(breaks.size());
    while (low < high) {
        const int middle = (low + high) / 2;
        if (breaks[middle] - middle >= offset) high = middle;
        else low = middle + 1;
    }
    return offset + low;
}

QMimeData* SoftBreakTextEdit::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void SoftBreakTextEdit::insertLargeText(QTextCursor& cursor, const QString& given) {
    const QString lines = withLineFeeds(given);
    const QStringView text(lines);
    const bool wasShaping = shaping_;
    shaping_ = true;
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    qsizetype at = 0;
    bool firstLine = true;
    while (true) {
        const LineSpan line = lineFrom(text, at);
        if (!firstLine) {
            QTextBlockFormat hard = cursor.blockFormat();
            hard.clearProperty(kSoftBreakProperty);
            cursor.insertBlock(hard);
        }
        qsizetype from = at;
        bool firstPiece = true;
        do {
            // The first piece shares its block with what was there before.
            const qsizetype room = firstPiece ? qMax<qsizetype>(0, kDisplayLineLength - cursor.block().length() + 1)
                                              : kDisplayLineLength;
            const qsizetype pieceTo = pieceEnd(text, from, qMin(room, line.end - from));
            if (!firstPiece) {
                QTextBlockFormat soft = cursor.blockFormat();
                soft.setProperty(kSoftBreakProperty, true);
                cursor.insertBlock(soft);
            }
            if (pieceTo > from) cursor.insertText(text.mid(from, pieceTo - from).toString());
            firstPiece = false;
            from = pieceTo;
        } while (from < line.end);
        firstLine = false;
        if (line.next < 0) break;
        at = line.next;
    }
    // What followed the cursor now follows the last piece: that block is cut again where it grew
    // too long.
    for (QTextBlock block = cursor.block(); block.length() - 1 > kDisplayLineLength;) {
        const QString text = block.text();
        QTextCursor split(block);
        split.setPosition(block.position() + int(pieceEnd(text, 0, kDisplayLineLength)));
        QTextBlockFormat soft = block.blockFormat();
        soft.setProperty(kSoftBreakProperty, true);
        split.insertBlock(soft);
        block = split.block();
    }
    cursor.endEditBlock();
    shaping_ = wasShaping;
}

// --- BoundedTextView ---------------------------------------------------------------------------

BoundedTextView::BoundedTextView(QWidget* parent) : SoftBreakTextEdit(parent) {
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
    watchDocument();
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
        startAppending(prepareForView(text));
        return;
    }
    preparing_ = true;
    runAsync(
        this, [text] { return prepareForView(text); },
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
    const int base = cursor.position();
    const QStringView piece = QStringView(pending_).mid(offset_, end - offset_);
    cursor.insertText(piece.toString());
    // Each soft mark is now a separator, one character as it was: the blocks after them go on.
    std::vector<int> softBreaks;
    for (qsizetype at = piece.indexOf(kSoftMark); at >= 0; at = piece.indexOf(kSoftMark, at + 1))
        softBreaks.push_back(base + int(at));
    markSoftBreaks(softBreaks);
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

LargeTextEditor::LargeTextEditor(QWidget* parent) : SoftBreakTextEdit(parent) {
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] { freshEdit_ = true; });
    connect(document(), &QTextDocument::contentsChange, this, &LargeTextEditor::markTypedBreaks);
}

void LargeTextEditor::setLargeText(const QString& given) {
    const QString text = withLineFeeds(given);
    // Lines cut into blocks; which block continues the one before it.
    QString shown;
    shown.reserve(text.size() + text.size() / kDisplayLineLength + 1);
    std::vector<int> softBlocks;
    int block = 0;
    qsizetype at = 0;
    const QStringView view(text);
    while (true) {
        const LineSpan line = lineFrom(view, at);
        qsizetype from = at;
        bool first = true;
        do {
            const qsizetype pieceTo = pieceEnd(view, from, qMin(kDisplayLineLength, line.end - from));
            if (!first) {
                shown.append(u'\n');
                softBlocks.push_back(++block);
            }
            shown.append(view.mid(from, pieceTo - from));
            first = false;
            from = pieceTo;
        } while (from < line.end);
        if (line.next < 0) break;
        shown.append(u'\n');
        ++block;
        at = line.next;
    }
    shaping_ = true;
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
    shaping_ = false;
    forgetSoftBreaks();
    moveCursor(QTextCursor::Start);
}

void LargeTextEditor::insertFromMimeData(const QMimeData* source) {
    if (!source) return;
    const QString text = source->text();
    if (text.isNull()) return;
    QTextCursor cursor = textCursor();
    insertLargeText(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

// A block that begins after a break just typed or pasted follows a real line break, whatever
// format it took over from the block it was split from. An undo or redo puts back the blocks as
// they were, soft ones too: it adds nothing to the undo stack, and is left alone.
void LargeTextEditor::markTypedBreaks(int position, int, int charsAdded) {
    const bool fresh = freshEdit_ || !document()->isUndoRedoEnabled();
    freshEdit_ = false;
    if (shaping_ || !fresh || charsAdded <= 0) return;
    shaping_ = true;
    QTextBlock block = document()->findBlock(position);
    if (block.isValid()) block = block.next();
    QTextCursor cursor(document());
    bool editing = false;
    while (block.isValid() && block.position() <= position + charsAdded) {
        if (isSoft(block)) {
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
    freshEdit_ = false;
    forgetSoftBreaks();
    shaping_ = false;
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
