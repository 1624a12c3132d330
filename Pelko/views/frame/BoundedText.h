#pragma once
// How outside text of any length and shape is shown: names, ARNs, attribute values, message
// bodies, policy documents, log files, function answers. Qt lays a paragraph out whole, so one
// label or one line holding megabytes holds the window for seconds; everything here bounds what
// is laid out at once.
//
// - BoundedLabel: a QLabel whose text is kept whole (text() is the value) but drawn wrapped at
//   word boundaries or anywhere, at most `maxLines` lines, the last one elided. Titles, property
//   rows and attribute values use it. Short texts behave as a plain label.
// - BoundedTextView: a read-only plain-text view that takes text of any size a step at a time,
//   every line over kDisplayLineLength shown as lines of that length, large texts prepared on a
//   worker thread (a newer text drops an older one still being prepared); what is copied or read
//   from it is the text as given.
// - LargeTextEditor: an editor whose long lines are shown as several blocks (soft breaks) while
//   every way its text leaves it (largeText(), copy, drag, a screen reader) gives the text exactly
//   as written.
// - showAllSheet: the whole value in a BoundedTextView with "Copy", behind a label's "Show all",
//   which shows exactly while the label is cut at its width (showAllWhileCut).
//
// The pure functions do not touch widgets and may run on any thread.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <vector>

class QPushButton;
class QMimeData;

namespace pelko {

class CopyButton;

// No line of a text view holds more than this many characters: a longer one is shown as several.
inline constexpr qsizetype kDisplayLineLength = 2000;
// A label lays out at most this many characters of its text per line it may show.
inline constexpr qsizetype kLabelCharsPerLine = 400;
// Texts over this size are prepared for a view on a worker thread.
inline constexpr qsizetype kOffThreadChars = 256 * 1024;
// A text view takes at most this many characters per turn of the event loop.
inline constexpr qsizetype kViewCharsPerStep = 64 * 1024;

// Cuts lines longer than kDisplayLineLength into lines of that length, across calls (a text fed
// in pieces is cut as the whole would be). Never cuts between the two halves of a surrogate pair.
// Each cut is the character `cut` (a line feed, or a mark a view then shows as a soft break).
class LineCutter {
public:
    explicit LineCutter(QChar cut = QChar(u'\n')) : cut_(cut) {}
    void append(QStringView piece, QString& out);
    // Counted in characters of the source: how many line breaks were added so far.
    qsizetype breaksAdded() const { return breaks_; }

private:
    QChar cut_;
    qsizetype lineLength_ = 0;
    qsizetype breaks_ = 0;
};

// The whole text with its long lines cut (LineCutter).
QString cutLongLines(QStringView text, QChar cut = QChar(u'\n'));

// Control characters other than tab and line breaks shown as their visible symbols (U+2400...),
// so that outside text never steers the layout (no hidden escape, bell or NUL).
QString controlsAsSymbols(QStringView text);

// What a label lays out of `text` for at most `maxLines` lines: at most maxLines lines of it, each
// at most kLabelCharsPerLine characters, controls as symbols. `cut` tells whether anything was left
// out (the label then elides its last line).
struct LabelText {
    QString text;
    bool cut = false;
};
LabelText labelTextOf(QStringView text, int maxLines);

// The same as the text of a table cell or a tooltip: lines joined by "\n", an ellipsis when cut.
QString boundedCellText(QStringView text, int maxLines);

// The lines `text` (as labelTextOf gives it: breaks as U+2028) takes at `width` in `font`, wrapped
// at a word or else anywhere: at most `maxLines`, the last one elided when more of the text
// follows, or when `cut` (labelTextOf left some out). A bounded label and a wrapping table cell
// draw these lines, and are as high as they are many.
struct WrappedText {
    QStringList lines;
    bool cut = false;
};
WrappedText wrappedText(const QString& text, const QFont& font, int width, int maxLines, bool cut);

class BoundedLabel : public QLabel {
    Q_OBJECT
public:
    explicit BoundedLabel(int maxLines, QWidget* parent = nullptr);
    BoundedLabel(const QString& text, int maxLines, QWidget* parent = nullptr);

    // QLabel::setText, then whether the label is cut is told again (cutChanged).
    void setText(const QString& text);

    int maxLines() const { return maxLines_; }
    // True when the text is drawn by the bounded layout (long, many lines, or a run too long to
    // wrap at a word): the label then takes no mouse or keyboard selection (copy and "Show all" give
    // the value) so that Qt never lays the whole text out.
    bool isBounded() const;
    // True when the text may not be drawn whole at a narrow width (cut by its size or lines).
    bool mayBeCut() const;
    // True when the text goes beyond what the label ever lays out (more lines, or longer ones,
    // than it may show): cut at any width.
    bool isAlwaysCut() const;
    // What cutChanged told last.
    bool toldCut() const { return cutTold_; }
    // True when some of the text is not drawn at the current width: a bounded text cut by its size
    // or its lines, or elided on its last line; a plain one with a word wider than the label.
    // Decided from the bounded part the label draws, never from a layout of the whole text.
    bool isCut() const;
    // The lines drawn at the current width.
    QStringList visibleLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

signals:
    // Whether the label is cut changed: isCut() while it shows, false when it is hidden by its own
    // code, isAlwaysCut() while its window or a parent is hidden. Told on a new text, a resize, a
    // new font and when it shows or hides.
    void cutChanged(bool cut);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using Layout = WrappedText;
    void refreshSource() const;
    const Layout& layoutFor(int width) const;
    void updateCutState();

    int maxLines_;
    mutable QString source_;  // the text the cache below was made from (shared, not copied)
    mutable bool bounded_ = false;
    mutable LabelText prepared_;
    mutable int cachedWidth_ = -1;
    mutable Layout cached_;
    bool cutTold_ = false;
};

// A plain-text view or editor that shows a line longer than kDisplayLineLength as several blocks
// (soft breaks), so that no block of megabytes is laid out. Every way the text leaves it gives the
// text as written, never as drawn: largeText(), copy, cut, a drag and the primary selection, and
// what a screen reader reads (its accessible text, selection and offsets count no soft break).
// It holds line breaks as LF: a CR LF, a lone CR or U+2029 given to it is one line break, as in any
// plain-text editor of the toolkit.
class SoftBreakTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SoftBreakTextEdit(QWidget* parent = nullptr);

    // The whole text as written.
    QString largeText() const;
    // The text between two positions of the document, as written (soft breaks left out).
    QString textBetween(int from, int to) const;
    // The length of largeText(), and the offset into it of a position of the document.
    int textLength() const;
    int textOffset(int position) const;
    // The first position of the document at `offset` into largeText() (clamped to the text).
    int documentPosition(int offset) const;
    // Puts `text` in place of the cursor's selection as one step of undo, its long lines as bounded
    // blocks and its line breaks as line breaks; the cursor ends after it.
    void insertLargeText(QTextCursor& cursor, const QString& text);

protected:
    // What copy, cut, a drag and the primary selection take: the selection as written.
    QMimeData* createMimeDataFromSelection() const override;
    // Marks the blocks that follow the separators at `positions` as continuing the line, for a view
    // whose text is not edited (an edit or undo would not keep the mark).
    void markSoftBreaks(const std::vector<int>& positions);
    // Follows the document shown (after setDocument) for the soft breaks.
    void watchDocument();
    void forgetSoftBreaks() { softBreaksKnown_ = false; }

    // True while the class changes the blocks itself.
    bool shaping_ = false;

private:
    // The positions of the separators in front of the soft blocks, ascending; made when first
    // asked after a change.
    const std::vector<int>& softBreaks() const;

    QMetaObject::Connection watched_;
    mutable std::vector<int> softBreaks_;
    mutable bool softBreaksKnown_ = false;
};

// A read-only plain-text view for outside text of any size.
class BoundedTextView : public SoftBreakTextEdit {
    Q_OBJECT
public:
    explicit BoundedTextView(QWidget* parent = nullptr);

    // Shows `text` from the start: lines cut to kDisplayLineLength, taken in steps of at most
    // kViewCharsPerStep characters per turn of the event loop; a text over kOffThreadChars is cut
    // on a worker first. A newer text replaces an older one still being prepared or appended.
    void showText(const QString& text);
    // Appends the next step; false when all of the text is in the view.
    bool appendNextStep();
    bool isAppending() const { return preparing_ || offset_ < pending_.size(); }
    bool isPreparing() const { return preparing_; }

signals:
    void textShown();

private:
    void startAppending(QString prepared);
    void scheduleNextStep();
    // A large document shown before is emptied a step at a time, then deleted: freeing tens of
    // megabytes at once would hold the window.
    void retireDocument();
    bool retireNextStep();

    QList<QPointer<QTextDocument>> retiring_;

    QString pending_;
    qsizetype offset_ = 0;
    bool stepScheduled_ = false;
    bool preparing_ = false;
    std::uint64_t generation_ = 0;
};

// An editor for large text whose long lines are shown as soft breaks (SoftBreakTextEdit). A line
// break typed or pasted stays a line break, and undo and redo bring back the blocks as they were.
class LargeTextEditor : public SoftBreakTextEdit {
    Q_OBJECT
public:
    explicit LargeTextEditor(QWidget* parent = nullptr);

    void setLargeText(const QString& text);

protected:
    // Pasted and dropped text goes in through insertLargeText.
    void insertFromMimeData(const QMimeData* source) override;

private:
    void markTypedBreaks(int position, int charsRemoved, int charsAdded);

    // An edit of the user's own (not an undo or redo) added to the undo stack since the last change.
    bool freshEdit_ = false;
};

// A sheet showing `text` whole in a BoundedTextView, with "Copy" (the exact value) and "Close".
QDialog* showAllSheet(const QString& title, const QString& text, QWidget* parent);

// A "Show all" button that opens showAllSheet for what `provider` gives.
QPushButton* showAllButton(const QString& title, std::function<QString()> provider);

// Keeps `button` shown exactly while `label` is shown and cut at its width (a text beyond what the
// label ever lays out always): widened until the value fits, it goes away.
void showAllWhileCut(BoundedLabel* label, QWidget* button);

// `label` in a column with "Show all" (the label's whole text) below it while it is cut; the button
// is made the first time the label is cut, so a long list of short values makes none.
QWidget* withShowAllWhileCut(BoundedLabel* label, const QString& title);

}  // namespace pelko
