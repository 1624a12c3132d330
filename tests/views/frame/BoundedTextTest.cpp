/*
 * Checks that labels, views and editors lay out extreme texts in bounded pieces, while copy,
 * paste, drag, undo and the accessibility interface still deal in the text as written. The helpers
 * build the inputs: repeated() makes texts of an exact size, shapes() gives awkward forms, and
 * editorCases() pairs a text with what the editor should hold. Two ways of counting run through
 * the editor tests: offsets into the written text, and document positions, which also count the
 * soft breaks between blocks; positionAt() turns the first into the second. Views fill over
 * several event-loop turns, so a test waits for isAppending() to turn false before it reads one.
 * The tests share the application clipboard, so several clear it first, lest an older copy satisfy
 * the check.
 */
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"
#include "support/ui/EventLoopWaits.h"
#include "support/ui/Found.h"
#include "support/ui/SameText.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QThreadPool>
#include <QVBoxLayout>

#include <memory>

namespace pelko {
namespace {

using test::sameText;
using test::waitUntil;

// Appends whole pieces until the text is long enough and then trims it, so the last piece may be
// cut anywhere, even inside a surrogate pair. With a three-unit piece and size 10, four pieces
// make 12 units and left() keeps 10. The size counts UTF-16 units, and the piece must not be
// empty, or the loop would not end for a positive size.
QString repeated(const QString& piece, qsizetype size) {
    QString text;
    text.reserve(size + piece.size());
    while (text.size() < size) text += piece;
    return text.left(size);
}

// Every block of the document at most kDisplayLineLength characters, none ending in half a pair.
void expectBoundedBlocks(const QTextDocument* document) {
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // These fatal assertions return from this helper only. A caller that must not go on with a
        // broken document wraps the call in ASSERT_NO_FATAL_FAILURE; the others carry on to their
        // own checks.
        ASSERT_LE(block.text().size(), kDisplayLineLength) << "block " << block.blockNumber();
        if (!block.text().isEmpty()) {
            // A block may stop one unit early so that a surrogate pair moves to the next block
            // whole; a high surrogate at the end would mean the pair was divided. Empty blocks are
            // skipped because back() needs a character.
            ASSERT_FALSE(block.text().back().isHighSurrogate()) << "block " << block.blockNumber();
        }
    }
}

struct Shape {
    const char* name;
    QString text;
};

// Sizes are in UTF-16 units. The emoji and the accented letter take three units together, and 9001
// is 3 * 3000 + 1, so that shape ends in a lone high surrogate, which a check on line ends has to
// tell from a pair divided by a cut. The control shape has 13 units a piece, the last two being a
// real CR LF.
std::vector<Shape> shapes() {
    return {
        {"one huge line", repeated(QStringLiteral("abcdefghij"), 1024 * 1024)},
        {"many lines", repeated(QStringLiteral("line of a log\n"), 200000)},
        {"no spaces", repeated(QStringLiteral("x"), 256)},
        {"multibyte at the cut", repeated(QString::fromUtf8("\xF0\x9F\x98\x80\xC3\xA9"), 9001)},  // 😀é
        {"right to left", repeated(QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"), 5000)},
        {"control characters", repeated(QString::fromUtf8("a\x01" "b\x1b[31m\x7f" "c\x07\r\n"), 3000)},
    };
}

TEST(BoundedTextTest, CutLongLinesKeepsEveryCharacterInBoundedLines) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const QString cut = cutLongLines(shape.text);
        qsizetype start = 0;
        // The bound includes cut.size() so that an empty last line, after a trailing break, is
        // visited too; start then moves to size + 1 and the loop ends.
        while (start <= cut.size()) {
            qsizetype end = cut.indexOf(u'\n', start);
            if (end < 0) end = cut.size();
            ASSERT_LE(end - start, kDisplayLineLength);
            if (end > start) {
                // cut[end] is the break itself, so a divided pair shows as a high surrogate just
                // before it and a low one just after. The end of the whole text is exempt: a lone
                // high surrogate there came with the input.
                ASSERT_FALSE(cut[end - 1].isHighSurrogate() && end < cut.size() && cut[end + 1].isLowSurrogate());
            }
            start = end + 1;
        }
        // Nothing is lost: the added breaks are the only difference.
        LineCutter cutter;
        QString pieces;
        // One cutter takes the text in pieces of 777 units and must carry the length of the
        // unfinished line from one append to the next. If it counted afresh with each piece, the
        // breaks in long lines would fall elsewhere than in the text cut at once.
        for (qsizetype at = 0; at < shape.text.size(); at += 777) cutter.append(QStringView(shape.text).mid(at, 777), pieces);
        EXPECT_EQ(pieces, cut) << "fed in pieces, cut as the whole";
        EXPECT_EQ(cut.size(), shape.text.size() + cutter.breaksAdded());
    }
    // A line of exactly the limit stays one line; one more character makes two.
    EXPECT_EQ(cutLongLines(repeated(QStringLiteral("a"), kDisplayLineLength)).count(u'\n'), 0);
    EXPECT_EQ(cutLongLines(repeated(QStringLiteral("a"), kDisplayLineLength + 1)).count(u'\n'), 1);
}

TEST(BoundedTextTest, LabelLaysOutABoundedPartOfAnyShape) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        BoundedLabel label(shape.text, 4);
        label.setFont(monospacedFont());
        label.resize(300, label.heightForWidth(300));
        EXPECT_EQ(label.text(), shape.text) << "the label keeps the value whole";
        ASSERT_TRUE(label.isBounded());
        const QStringList lines = label.visibleLines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_LE(lines.size(), 4);
        const QFontMetrics metrics(label.font());
        for (const QString& line : lines) {
            // Two pixels over the 300 leave room for rounding between the layout and the integer
            // font metrics.
            EXPECT_LE(metrics.horizontalAdvance(line), 302) << "wrapped or elided inside the width";
            // The extra unit leaves room for the ellipsis of an elided line.
            EXPECT_LE(line.size(), kLabelCharsPerLine + 1);
            for (const QChar c : line) EXPECT_FALSE(c.unicode() < 0x20 && c != u'\t') << "control shown as a symbol";
            if (!line.isEmpty()) {
                EXPECT_FALSE(line.back().isHighSurrogate()) << "no half of a pair";
            }
        }
        // Even the shortest shape is too long: 256 letters on four lines are 64 a line, which in
        // 300 pixels would need letters narrower than 4.7 pixels.
        EXPECT_TRUE(label.isCut()) << "none fits four lines of 300 pixels";
        EXPECT_TRUE(label.mayBeCut());
        EXPECT_LE(label.heightForWidth(300), 4 * metrics.lineSpacing());
    }
}

TEST(BoundedTextTest, ControlsAreShownAsSymbolsAndShortTextsStayPlainLabels) {
    // The controls below 0x20 here map to U+2400 plus their code, 0x1B to U+241B for instance,
    // while 0x7F has its own symbol at U+2421. Tab and line feed pass unchanged.
    EXPECT_EQ(controlsAsSymbols(QString::fromUtf8("a\x01" "b\x1b[0m\x7f\tc\nd")),
              QString::fromUtf8("a\xE2\x90\x81" "b\xE2\x90\x9B[0m\xE2\x90\xA1\tc\nd"));
    BoundedLabel shortText(QStringLiteral("Standard queue with a few words"), 3);
    EXPECT_FALSE(shortText.isBounded()) << "selection and all as a plain label";
    EXPECT_EQ(shortText.visibleLines(), QStringList{QStringLiteral("Standard queue with a few words")});
    // Five characters are far from too long, so it is the control character alone that makes this
    // label bounded.
    BoundedLabel withControl(QString::fromUtf8("bell\x07"), 3);
    EXPECT_TRUE(withControl.isBounded());
    EXPECT_EQ(withControl.visibleLines().join(QString()), QString::fromUtf8("bell\xE2\x90\x87"));
    // A label made short again draws as a plain label again.
    BoundedLabel changing(repeated(QStringLiteral("y"), 5000), 2);
    EXPECT_TRUE(changing.isBounded());
    changing.setText(QStringLiteral("short"));
    EXPECT_FALSE(changing.isBounded());
}

TEST(BoundedTextTest, ViewTakesAHugeLineInBoundedStepsAndANewerTextWins) {
    const QString huge = repeated(QStringLiteral("0123456789abcdef"), 3 * 1024 * 1024);  // over kOffThreadChars
    BoundedTextView view;
    view.resize(600, 400);
    view.show();
    view.showText(huge);
    EXPECT_TRUE(view.isPreparing()) << "a text this large is cut on a worker";
    // isAppending() has to be true during the preparation on the worker as well, or this wait
    // would end before the first block arrived.
    ASSERT_TRUE(waitUntil([&] { return !view.isAppending(); }, 60000));
    expectBoundedBlocks(view.document());
    // The input has no line feeds, so those in toPlainText() are soft breaks, and removing them
    // must give the input back.
    EXPECT_EQ(view.toPlainText().remove(u'\n'), huge);

    // A newer text replaces one still being prepared.
    view.showText(huge);
    // Called right after the huge text was handed over, whose prepared result may come in when
    // this text is already shown. That late result must be dropped, not appended.
    view.showText(QStringLiteral("the newer one"));
    // Every answer is in, the replaced text's too: what shows now is what stays.
    ASSERT_TRUE(test::drainAsync(60000));
    ASSERT_TRUE(waitUntil([&] { return !view.isAppending(); }));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("the newer one"));
}

// Reaches the editor's paste as the clipboard's paste does.
struct PastingEditor : LargeTextEditor {
    using LargeTextEditor::insertFromMimeData;
};

TEST(BoundedTextTest, EditorShowsLongLinesAsBlocksAndGivesTheTextAsWritten) {
    const QString text = QStringLiteral("{\n  \"pk\": \"a\",\n  \"blob\": \"") + repeated(QStringLiteral("z"), 9000) +
                         QString::fromUtf8("\xF0\x9F\x98\x80") + repeated(QStringLiteral("w"), 3000) +
                         QStringLiteral("\"\n}");
    PastingEditor editor;
    editor.resize(500, 400);
    editor.show();
    editor.setLargeText(text);
    // The text has four lines, three of them short. More than 8 blocks means that the blob line,
    // 11 + 9000 + 2 + 3000 + 1 = 12,014 units, was split into at least six.
    EXPECT_GT(editor.document()->blockCount(), 4 + 4);
    expectBoundedBlocks(editor.document());
    EXPECT_EQ(editor.largeText(), text);

    // A break typed inside a continued block is a real line break; a character typed is there too.
    const QTextBlock continued = editor.document()->findBlockByNumber(4);
    QTextCursor cursor(continued);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 10);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Q);
    // Counted without soft breaks. The text up to the blob's opening quote already holds 11
    // characters of the long line, so block 2 adds kDisplayLineLength - 11 more, block 3 adds a
    // full kDisplayLineLength, and the caret stands 10 into block 4.
    const qsizetype at = QStringLiteral("{\n  \"pk\": \"a\",\n  \"blob\": \"").size() + (kDisplayLineLength - 11) +
                         kDisplayLineLength + 10;
    QString expected = text;
    expected.insert(at, QStringLiteral("\nq"));
    EXPECT_EQ(editor.largeText(), expected);
    // A long line pasted goes in as bounded blocks and comes out as pasted.
    editor.setLargeText(QStringLiteral("[\n]"));
    QTextCursor end(editor.document()->firstBlock());
    end.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(end);
    // One long line, then a real line break and a "1", so soft and real breaks meet in a single
    // paste. The caret is at the end of "[", so the old line feed and "]" must follow what is
    // pasted.
    const QString pasted = QStringLiteral("\"") + repeated(QStringLiteral("p"), 7000) + QStringLiteral("\",\n1");
    QMimeData mime;
    mime.setText(pasted);
    editor.insertFromMimeData(&mime);
    expectBoundedBlocks(editor.document());
    EXPECT_EQ(editor.largeText(), QStringLiteral("[") + pasted + QStringLiteral("\n]"));
    // And a plain setPlainText is taken as written.
    editor.setPlainText(QStringLiteral("a\nb"));
    // The document held soft breaks just before. The break here is a real one, so a leftover soft
    // mark would show as "ab".
    EXPECT_EQ(editor.largeText(), QStringLiteral("a\nb"));
}

// An editor as a user meets it: shown, focused, its copy, drag and accessible text reached as the
// toolkit reaches them.
struct ShownEditor : LargeTextEditor {
    using LargeTextEditor::createMimeDataFromSelection;
    // Activation needs a shown window, so show() comes before it.
    ShownEditor() {
        resize(600, 400);
        show();
        activateWindow();
        setFocus();
    }
};

// The position of the document at `offset` into `text`, which the editor holds: a block ends at a
// line break of the text or, where the text goes on, at a soft break. Found without asking the
// editor, so that the tests below say what a user sees.
int positionAt(const QTextDocument* document, const QString& text, qsizetype offset) {
    qsizetype at = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const qsizetype length = block.text().size();
        // An offset at a soft break fits two positions, the end of one block and the start of the
        // next; the <= picks the end of the earlier one. For kDisplayLineLength + 5 letters on one
        // line, offset kDisplayLineLength gives the end of block 0, and the offset after it gives
        // position kDisplayLineLength + 2, one character into block 1.
        if (offset <= at + length) return block.position() + int(offset - at);
        at += length;
        // Only a written line break takes up an offset of the text. At a soft break the text goes
        // on at once, so at stays put while the document position moves on by one.
        if (at < text.size() && text[at] == u'\n') ++at;
    }
    // characterCount() includes the separator that closes the last block, so one less is the last
    // place a cursor can stand. An offset beyond the text ends up here.
    return document->characterCount() - 1;
}

// The anchor goes to from and the caret to to, so equal offsets give a bare caret, as the paste
// and typing steps need. The text must be the form the editor holds, with LF line breaks, not the
// one it was given, or a CR LF would shift the offsets after it.
void selectRange(ShownEditor& editor, const QString& text, qsizetype from, qsizetype to) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(positionAt(editor.document(), text, from));
    cursor.setPosition(positionAt(editor.document(), text, to), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

QString clipboardText() { return QApplication::clipboard()->text(); }

// The default modifier makes a bare call a Ctrl shortcut; a plain key has to pass Qt::NoModifier.
void keyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(widget, key, modifiers);
}

// A DynamoDB item as its editor shows it: a 299,900-byte binary as Base64 on one line.
QString itemWithLargeBinary() {
    QByteArray binary(299900, '\0');
    // 131 is odd, so the sequence runs through all 256 byte values before it repeats. The 299,900
    // bytes become 399,868 Base64 characters without a line break.
    for (qsizetype i = 0; i < binary.size(); ++i) binary[i] = char((i * 131 + 7) % 256);
    return QStringLiteral("{\n  \"pk\": {\n    \"S\": \"order-1\"\n  },\n  \"blob\": {\n    \"B\": \"") +
           QString::fromLatin1(binary.toBase64()) + QStringLiteral("\"\n  }\n}");
}

struct EditorCase {
    const char* name;
    QString text;      // given to the editor
    QString written;   // what the editor holds: its line breaks as LF
    qsizetype split;   // an offset of the text where a line is split into blocks, or -1
};

std::vector<EditorCase> editorCases() {
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");  // 😀, two UTF-16 units
    const QString line = repeated(QStringLiteral("0123456789"), 2 * kDisplayLineLength + 500);
    const QString item = itemWithLargeBinary();
    // QTextDocument::toPlainText() turns U+00A0 into a space and U+2028 into a line feed, so this
    // case fails if the text leaves the editor that way unrepaired.
    const QString specials = QStringLiteral("no\u00A0break\u2028line separator ") + repeated(QStringLiteral("n"), 3000);
    // Where written differs from text, a CR LF, a lone CR or a U+2029 has become one LF. A pair
    // that would straddle the limit moves on whole, so that case splits at kDisplayLineLength - 1.
    // A line of exactly kDisplayLineLength needs no soft break, and the CR LF after it must count
    // as one line break, not two.
    return {
        {"no split", QStringLiteral("{\n  \"a\": 1,\n  \"b\": \"two\"\n}"), QStringLiteral("{\n  \"a\": 1,\n  \"b\": \"two\"\n}"), -1},
        {"one split", QStringLiteral("[\n") + line.left(kDisplayLineLength + 700) + QStringLiteral("\n]"),
         QStringLiteral("[\n") + line.left(kDisplayLineLength + 700) + QStringLiteral("\n]"), 2 + kDisplayLineLength},
        {"300 KB binary", item, item, item.indexOf(u'B') + 5 + kDisplayLineLength},
        {"pair at the split", repeated(QStringLiteral("a"), kDisplayLineLength - 1) + pair + QStringLiteral("bc"),
         repeated(QStringLiteral("a"), kDisplayLineLength - 1) + pair + QStringLiteral("bc"), kDisplayLineLength - 1},
        {"CR LF after a full block", line.left(kDisplayLineLength) + QStringLiteral("\r\nnext"),
         line.left(kDisplayLineLength) + QStringLiteral("\nnext"), -1},
        {"lone CR at the split and U+2029", line.left(kDisplayLineLength + 3) + QStringLiteral("\rx\u2029y\r\n") + line,
         line.left(kDisplayLineLength + 3) + QStringLiteral("\nx\ny\n") + line, kDisplayLineLength},
        {"no-break space and U+2028", specials, specials, kDisplayLineLength},
    };
}

TEST(BoundedTextTest, EditorTextLeavesAsWrittenByCopyDragAndScreenReader) {
    for (const EditorCase& c : editorCases()) {
        SCOPED_TRACE(c.name);
        ShownEditor editor;
        editor.setLargeText(c.text);
        ASSERT_NO_FATAL_FAILURE(expectBoundedBlocks(editor.document()));
        EXPECT_TRUE(sameText(editor.largeText(), c.written));
        if (c.split >= 0) {
            // Without soft breaks there is one block for each written line, that is, the line
            // feeds plus one; only a split line can make more.
            EXPECT_GT(editor.document()->blockCount(), c.written.count(u'\n') + 1) << "the long line is split";
        }

        // Select All + Copy.
        QApplication::clipboard()->clear();
        keyClick(&editor, Qt::Key_A);
        keyClick(&editor, Qt::Key_C);
        EXPECT_TRUE(sameText(clipboardText(), c.written));
        EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasHtml()) << "a plain-text editor copies plain text";

        // What a screen reader reads.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&editor);
        ASSERT_NE(accessible, nullptr);
        QAccessibleTextInterface* text = accessible->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(sameText(accessible->text(QAccessible::Value), c.written));
        // The interface has to count in the written text. If it passed the document's numbers
        // through, the count would grow by one with every soft break.
        EXPECT_EQ(text->characterCount(), c.written.size());
        EXPECT_TRUE(sameText(text->text(0, text->characterCount()), c.written));
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, c.written.size());
        text->attributes(c.written.size() / 2, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, c.written.size()) << "the text has one format throughout";

        // Selections that start, end or lie inside a split line, chosen in the editor and through
        // the reader.
        const qsizetype split = c.split >= 0 ? c.split : c.written.size() / 2;
        const std::vector<std::pair<qsizetype, qsizetype>> ranges = {
            {split - 5, split + 5}, {split, c.written.size()}, {1, split}, {split, split + 1}, {split - 1, split}};
        for (auto [from, to] : ranges) {
            // A short case can end before split + 5: the one with the pair has kDisplayLineLength
            // + 3 units and splits at kDisplayLineLength - 1, which leaves only 4.
            to = qMin(to, c.written.size());
            SCOPED_TRACE(testing::Message() << "selection " << from << ".." << to);
            const QString expected = c.written.mid(from, to - from);
            selectRange(editor, c.written, from, to);
            keyClick(&editor, Qt::Key_C);
            EXPECT_TRUE(sameText(clipboardText(), expected));
            // Qt calls this function for a copy and for a drag, and the caller owns the new object
            // it returns, so the test has to free it.
            std::unique_ptr<QMimeData> dragged(editor.createMimeDataFromSelection());
            EXPECT_TRUE(sameText(dragged->text(), expected)) << "a drag carries the selection as written";
            text->selection(0, &start, &end);
            EXPECT_EQ(start, from);
            EXPECT_EQ(end, to);
            EXPECT_TRUE(sameText(text->text(start, end), expected));
            text->setSelection(0, int(from), int(to));
            // The copy above left the same text on the clipboard; unless it goes first, the next
            // check would pass even if the reader's selection copied nothing.
            QApplication::clipboard()->clear();
            keyClick(&editor, Qt::Key_C);
            EXPECT_TRUE(sameText(clipboardText(), expected)) << "a selection the reader made";
            // The caret belongs at the end of the selection and is reported as an offset of the
            // written text, even where that end is a soft break.
            EXPECT_EQ(text->cursorPosition(), to);
        }

        // Paste back what was copied, into an empty editor and into the middle of a split line.
        keyClick(&editor, Qt::Key_A);
        keyClick(&editor, Qt::Key_C);
        // The clipboard keeps the whole text through both pastes below, so the editor can be reset
        // between them without another copy.
        editor.setLargeText(QString());
        keyClick(&editor, Qt::Key_V);
        ASSERT_NO_FATAL_FAILURE(expectBoundedBlocks(editor.document()));
        EXPECT_TRUE(sameText(editor.largeText(), c.written));
        editor.setLargeText(c.written);
        selectRange(editor, c.written, split + 1, split + 1);
        keyClick(&editor, Qt::Key_V);
        ASSERT_NO_FATAL_FAILURE(expectBoundedBlocks(editor.document()));
        EXPECT_TRUE(sameText(editor.largeText(), QString(c.written).insert(split + 1, c.written)));
        // A single undo must take back the whole paste, together with whatever soft breaks it
        // added or moved; no second step may be needed.
        keyClick(&editor, Qt::Key_Z);
        EXPECT_TRUE(sameText(editor.largeText(), c.written)) << "the paste undone";

        // Cut across the split, undo, redo.
        const qsizetype cutFrom = qMax<qsizetype>(0, split - 3);
        const qsizetype cutTo = qMin(c.written.size(), split + 4);
        selectRange(editor, c.written, cutFrom, cutTo);
        keyClick(&editor, Qt::Key_X);
        EXPECT_TRUE(sameText(clipboardText(), c.written.mid(cutFrom, cutTo - cutFrom)));
        EXPECT_TRUE(sameText(editor.largeText(), QString(c.written).remove(cutFrom, cutTo - cutFrom)));
        keyClick(&editor, Qt::Key_Z);
        EXPECT_TRUE(sameText(editor.largeText(), c.written)) << "the cut undone";
        ASSERT_NO_FATAL_FAILURE(expectBoundedBlocks(editor.document()));
        keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(sameText(editor.largeText(), QString(c.written).remove(cutFrom, cutTo - cutFrom))) << "the cut redone";
        // Redo leaves the caret where the cut text was and the clipboard still holds that text, so
        // a plain paste restores the whole.
        keyClick(&editor, Qt::Key_V);
        EXPECT_TRUE(sameText(editor.largeText(), c.written)) << "the cut pasted back";

        // A line break typed just after the split, undone and redone.
        const qsizetype typedAt = qMin(c.written.size(), split + 2);
        selectRange(editor, c.written, typedAt, typedAt);
        keyClick(&editor, Qt::Key_Return, Qt::NoModifier);
        const QString broken = QString(c.written).insert(typedAt, u'\n');
        EXPECT_TRUE(sameText(editor.largeText(), broken)) << "a typed break";
        keyClick(&editor, Qt::Key_Z);
        EXPECT_TRUE(sameText(editor.largeText(), c.written)) << "the typed break undone";
        keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(sameText(editor.largeText(), broken)) << "the typed break redone";
    }
}

TEST(BoundedTextTest, CopiedLargeItemParsesAndPastesBackWhole) {
    const QString item = itemWithLargeBinary();
    ShownEditor editor;
    editor.setLargeText(item);
    keyClick(&editor, Qt::Key_A);
    keyClick(&editor, Qt::Key_C);
    const QString copied = clipboardText();
    // A soft break copied as a line feed would add a character, so equal sizes speak against that
    // before the parser confirms that the copy is still well-formed JSON.
    EXPECT_EQ(copied.size(), item.size());
    QJsonParseError error;
    QJsonDocument::fromJson(copied.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // Pasted over everything, it is the item again.
    editor.setLargeText(QStringLiteral("{}"));
    keyClick(&editor, Qt::Key_A);
    keyClick(&editor, Qt::Key_V);
    EXPECT_TRUE(sameText(editor.largeText(), item));
}

// What a screen reader reads a unit at a time, and what it writes, across the soft breaks.
TEST(BoundedTextTest, EditorReadsToAScreenReaderByUnitsOfTheTextAsWritten) {
    const QString word = repeated(QStringLiteral("Zm9vYmFy"), kDisplayLineLength + 1000);
    // The first and last lines are short. The middle one has "say " before an unbroken word longer
    // than a block, so its first split falls inside that word.
    const QString written = QStringLiteral("first line\nsay ") + word + QStringLiteral(" then. Next one\nlast");
    ShownEditor editor;
    editor.setLargeText(written);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&editor)->textInterface();
    ASSERT_NE(text, nullptr);
    // The middle line starts at 11, right after "first line" and its line feed, so its first soft
    // break is at 11 + kDisplayLineLength. The long word starts at 15 and runs across it.
    const int split = int(written.indexOf(u'\n')) + 1 + int(kDisplayLineLength);
    const int paragraph = int(written.indexOf(u'\n')) + 1;
    const int paragraphEnd = int(written.lastIndexOf(u'\n')) + 1;
    int start = -1;
    int end = -1;

    struct Unit {
        QAccessible::TextBoundaryType type;
        int offset;
        int start;
        int end;
    };
    const int wordStart = paragraph + 4;
    // Start and end form a half-open range of the written text. A paragraph includes its closing
    // line feed, so the first one is 0..11, and the long word must come back as one word although
    // two blocks or more hold it. NoBoundary asks for the whole text.
    const std::vector<Unit> units = {
        {QAccessible::CharBoundary, split, split, split + 1},
        {QAccessible::CharBoundary, split - 1, split - 1, split},
        {QAccessible::WordBoundary, wordStart + 10, wordStart, wordStart + int(word.size())},
        {QAccessible::ParagraphBoundary, split + 3, paragraph, paragraphEnd},
        {QAccessible::ParagraphBoundary, 2, 0, paragraph},
        {QAccessible::NoBoundary, split, 0, int(written.size())},
    };
    for (const Unit& unit : units) {
        SCOPED_TRACE(testing::Message() << "type " << int(unit.type) << " at " << unit.offset);
        const QString read = text->textAtOffset(unit.offset, unit.type, &start, &end);
        EXPECT_EQ(start, unit.start);
        EXPECT_EQ(end, unit.end);
        EXPECT_TRUE(sameText(read, written.mid(unit.start, unit.end - unit.start)));
    }
    // The paragraph after and before the long one.
    EXPECT_EQ(text->textAfterOffset(split, QAccessible::ParagraphBoundary, &start, &end), QStringLiteral("last"));
    EXPECT_EQ(start, paragraphEnd);
    EXPECT_EQ(text->textBeforeOffset(split, QAccessible::ParagraphBoundary, &start, &end), QStringLiteral("first line\n"));
    // A line as drawn ends where the block does, and the next starts there.
    const QString line = text->textAtOffset(split - 10, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(line, written.mid(start, end - start));
    EXPECT_LE(end, split);
    text->textAtOffset(split, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, split) << "the line that the split's first character starts";
    // That character is drawn at the start of its line, below the one before it; scrolled to, it
    // is in view where the reader points.
    text->scrollToSubstring(split, split + 1);
    QCoreApplication::processEvents();
    // characterRect() answers in screen coordinates, hence the mapping of the viewport's corner
    // before the comparison.
    EXPECT_TRUE(QRect(editor.viewport()->mapToGlobal(QPoint(0, 0)), editor.viewport()->size())
                    .contains(text->characterRect(split)));
    const QRect first = text->characterRect(split);
    const QRect before = text->characterRect(split - 1);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_GT(first.top(), before.top());
    EXPECT_LT(first.left(), before.left());
    EXPECT_EQ(text->offsetAtPoint(first.center()), split);

    // Written through the reader: a caret, an insertion of a long line and a deletion across a
    // split are the text's own offsets.
    text->setCursorPosition(split + 2);
    EXPECT_EQ(text->cursorPosition(), split + 2);
    auto* editable = QAccessible::queryAccessibleInterface(&editor)->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    // More than a full block and then a real line break, so the insertion needs a soft break of
    // its own, and the rest of the old word ends up on a new written line after the "j".
    const QString inserted = repeated(QStringLiteral("i"), kDisplayLineLength + 10) + QStringLiteral("\nj");
    editable->insertText(split, inserted);
    QString expected = QString(written).insert(split, inserted);
    EXPECT_TRUE(sameText(editor.largeText(), expected));
    ASSERT_NO_FATAL_FAILURE(expectBoundedBlocks(editor.document()));
    // Five characters, from split - 2 up to but not including split + 3. The offsets refer to the
    // text as the insertion left it, so expected must go through the same edits in the same order.
    editable->deleteText(split - 2, split + 3);
    expected.remove(split - 2, 5);
    EXPECT_TRUE(sameText(editor.largeText(), expected));
    // The replacement is shorter than what it replaces: "first" becomes "1st" and the text after
    // it moves back by two, which the full read at the end has to reflect.
    editable->replaceText(0, 5, QStringLiteral("1st"));
    expected.replace(0, 5, QStringLiteral("1st"));
    EXPECT_TRUE(sameText(editor.largeText(), expected));
    EXPECT_TRUE(sameText(text->text(0, text->characterCount()), expected));
}

TEST(BoundedTextTest, ViewGivesTheTextAsGivenToCopyAndScreenReader) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        // Only CR LF needs normalising: the control shape, the one with CRs, is 3000 = 13 * 230 +
        // 10 units long and so stops before the CR of its last piece.
        const QString written = QString(shape.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        BoundedTextView view;
        view.resize(600, 400);
        view.show();
        view.setFocus();
        view.showText(shape.text);
        ASSERT_TRUE(waitUntil([&] { return !view.isAppending(); }, 60000));
        // The text is cut here only to learn whether it has a line over the limit; if it has, the
        // added breaks make the result longer.
        if (cutLongLines(written).size() > written.size()) {
            EXPECT_GT(view.document()->blockCount(), written.count(u'\n') + 1) << "long lines shown as several";
        }

        keyClick(&view, Qt::Key_A);
        keyClick(&view, Qt::Key_C);
        EXPECT_TRUE(sameText(clipboardText(), written));
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->characterCount(), written.size());
        // Half way through a small text, otherwise three limits in, where a text on one long line
        // has a soft break nearby. For the shape of 256 letters this is 128, and the end of the
        // range below may pass the end of the text; the reader must then stop where mid() does.
        const int middle = int(qMin<qsizetype>(written.size() / 2, 3 * kDisplayLineLength));
        EXPECT_TRUE(sameText(text->text(middle - 10, middle + kDisplayLineLength),
                             written.mid(middle - 10, kDisplayLineLength + 10)));
        text->setSelection(0, middle - 10, middle + int(kDisplayLineLength));
        keyClick(&view, Qt::Key_C);
        EXPECT_TRUE(sameText(clipboardText(), written.mid(middle - 10, kDisplayLineLength + 10)));
    }
    // A text shown after a large one, whose document is let go a step at a time, is read as well.
    BoundedTextView view;
    // Four times the step size, so the view cannot fill its document in one step.
    view.showText(repeated(QStringLiteral("w"), 4 * kViewCharsPerStep));
    ASSERT_TRUE(waitUntil([&] { return !view.isAppending(); }, 60000));
    const QString next = repeated(QStringLiteral("n"), 3 * kDisplayLineLength);
    view.showText(next);
    ASSERT_TRUE(waitUntil([&] { return !view.isAppending(); }, 60000));
    EXPECT_TRUE(sameText(view.largeText(), next));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&view)->textInterface()->characterCount(), next.size());
    // And one shown after a small one, whose document is emptied at once.
    const QString lines = QStringLiteral("short\n") + next.left(kDisplayLineLength + 5);
    // This text has one real break and then a line five characters over the limit, so anything
    // kept from the text before it would show in largeText().
    view.showText(lines);
    ASSERT_TRUE(waitUntil([&] { return !view.isAppending(); }, 60000));
    EXPECT_TRUE(sameText(view.largeText(), lines));
}

TEST(BoundedTextTest, PropertyRowShowsALongValueCutWithTheWholeBehindShowAllAndCopy) {
    const QString name = repeated(QStringLiteral("topic-name-without-spaces_"), 256);
    const QString body = repeated(QStringLiteral("{\"k\":\"v\"},"), 1024 * 1024);
    QWidget inspector;
    auto* column = new QVBoxLayout(&inspector);
    auto* nameRow = new PropertyRow(QStringLiteral("Name"), name, QStringLiteral("Name"));
    auto* bodyRow = new PropertyRow(QStringLiteral("Body"), QStringLiteral("-"), QStringLiteral("Body"));
    // The layout makes the inspector the parent of the rows, so they are deleted with it and the
    // test frees nothing itself.
    column->addWidget(nameRow);
    column->addWidget(bodyRow);
    inspector.resize(320, 600);
    inspector.show();
    // Set once the row is on screen, so the row has to go from a single dash to 1,048,576
    // characters in place.
    bodyRow->setValue(body);
    QCoreApplication::processEvents();

    const QFontMetrics metrics(nameRow->valueWidget()->font());
    const int width = nameRow->valueWidget()->contentsRect().width();
    auto* nameLabel = qobject_cast<BoundedLabel*>(nameRow->valueWidget());
    ASSERT_NE(nameLabel, nullptr);
    for (const QString& line : nameLabel->visibleLines()) EXPECT_LE(metrics.horizontalAdvance(line), width + 2);
    // When the name is elided, the last character shown is an ellipsis that the name itself lacks,
    // so one character is dropped before the comparison with its start.
    EXPECT_TRUE(name.startsWith(nameLabel->visibleLines().join(QString()).chopped(1))) << "wrapped from its start";
    nameRow->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), name);
    EXPECT_LE(nameRow->valueWidget()->width(), inspector.width()) << "the value is not cut at the right edge";
    EXPECT_EQ(nameRow->value(), name);

    auto* bodyLabel = qobject_cast<BoundedLabel*>(bodyRow->valueWidget());
    ASSERT_NE(bodyLabel, nullptr);
    qsizetype shown = 0;
    for (const QString& line : bodyLabel->visibleLines()) shown += line.size();
    EXPECT_LE(shown, PropertyRow::kValueLines * kLabelCharsPerLine);
    EXPECT_TRUE(bodyLabel->isCut());
    EXPECT_EQ(bodyRow->value(), body);
    ASSERT_TRUE(bodyRow->showAllButton()->isVisibleTo(&inspector));
    bodyRow->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), body);

    bodyRow->showAllButton()->click();
    // The sheet and its text view are found by object name below the inspector, so renaming
    // either, or giving the sheet another parent, breaks this lookup.
    auto* sheet = inspector.findChild<QDialog*>(QStringLiteral("showAllSheet"));
    ASSERT_NE(sheet, nullptr);
    auto* view = sheet->findChild<BoundedTextView*>(QStringLiteral("showAllText"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->isAppending(); }, 60000));
    expectBoundedBlocks(view->document());
    EXPECT_EQ(view->toPlainText().remove(u'\n'), QString(body).remove(u'\n'));
    // The row's own copy button has just put the same value there, so without this the sheet's
    // button would be tested for nothing.
    QApplication::clipboard()->clear();
    test::child<CopyButton>(sheet, QStringLiteral("copyAllButton"))->click();
    EXPECT_EQ(QApplication::clipboard()->text(), body) << "Copy gives the value exactly";
    sheet->reject();

    bodyRow->setValue(QStringLiteral("short"));
    EXPECT_FALSE(bodyRow->showAllButton()->isVisibleTo(&inspector));
}

TEST(BoundedTextTest, InspectorTitleWrapsALongNameInsideTheInspector) {
    // No spaces, so a layout that breaks only between words would give one line far wider than the
    // 320 pixels.
    const QString name = repeated(QStringLiteral("q"), 256);
    QWidget inspector;
    auto* column = new QVBoxLayout(&inspector);
    QLabel* title = inspectorTitle(name);
    column->addWidget(title);
    inspector.resize(320, 400);
    inspector.show();
    QCoreApplication::processEvents();
    auto* bounded = qobject_cast<BoundedLabel*>(title);
    ASSERT_NE(bounded, nullptr);
    EXPECT_EQ(title->text(), name);
    EXPECT_LE(title->width(), inspector.width());
    const QFontMetrics metrics(title->font());
    const QStringList lines = bounded->visibleLines();
    EXPECT_LE(lines.size(), 3);
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), title->contentsRect().width() + 2);
    // Either the last line ends in the ellipsis U+2026 or the lines joined are the whole name; a
    // name that lost its tail without a mark fails both.
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)) || lines.join(QString()) == name) << "wrapped, elided when more";
}


// The lines a label's text is laid out on at its width.
int laidOutLines(const QLabel* label) {
    const int height = label->heightForWidth(label->width()) - label->contentsMargins().top() -
                       label->contentsMargins().bottom();
    return qRound(double(height) / QFontMetrics(label->font()).lineSpacing());
}

// The id under an inspector's title, its copy button after it, stands on one line where the
// inspector has room for it, however QLabel would guess a wrapped text's shape; one too long for
// the inspector wraps inside it. The inspector is built once and shows each selection's id, and the
// list frame lets every label of an inspector be narrower than its text (a minimum width of one
// pixel): with that minimum, QLabel's own guess for a wrapped text is the narrowest block of its
// words ("ho-" / "mysql-" / "primary").
TEST(BoundedTextTest, AnInspectorsIdStandsOnOneLineBesideItsCopyButtonWhereItFits) {
    struct Case {
        QString id;
        int lines;
    };
    const Case cases[] = {
        {QStringLiteral("ho-mysql-primary"), 1},
        {QStringLiteral("db-1"), 1},
        {QStringLiteral("orders-db"), 1},
        {QStringLiteral("orders db replica"), 1},
        {QStringLiteral("ho-mysql-primary-snapshot-2026-12-28"), 1},
        {QStringLiteral("arn:aws:rds:us-east-1:123456789012:snapshot:rds:ho-mysql-primary-2026-12-28-07-51"), 2},
    };
    for (const bool anyWidth : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id.toStdString() + (anyWidth ? " (minimum width 1 px)" : ""));
            QWidget inspector;
            auto* column = new QVBoxLayout(&inspector);
            auto* title = inspectorTitle(QString());
            auto* id = new BoundedLabel(2);
            addResourceHeader(column, title, id, nullptr, new CopyButton(QStringLiteral("Identifier")));
            column->addStretch(1);
            if (anyWidth) id->setMinimumWidth(1);
            inspector.resize(360, 400);
            inspector.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&inspector));
            // The header was built and shown with empty texts, so the line count below comes from
            // a layout that had to be redone for a later text, as when another item is selected.
            title->setText(c.id);
            id->setText(c.id);
            QCoreApplication::processEvents();
            EXPECT_EQ(laidOutLines(id), c.lines) << "at " << id->width() << " px of " << inspector.width();
            EXPECT_LE(id->geometry().right(), inspector.width());
        }
    }
}


// "Show all" is there exactly while the value is cut at the row's width: a value that fits shows
// none, one cut in a narrow inspector shows it (its sheet and copy give the whole value), widened
// until it fits it goes; a value beyond what the label lays out keeps it at any width.
TEST(BoundedTextTest, ShowAllFollowsWhetherTheValueIsCutAtTheRowsWidth) {
    const QString arn = QStringLiteral("arn:aws:sns:us-east-1:123456789012:") + repeated(QStringLiteral("orders_"), 85);
    const QString description = QStringLiteral("Sends the nightly export to ") +
                                repeated(QStringLiteral("https://example.com/exports/"), 60) +
                                QStringLiteral(" and then ") + repeated(QStringLiteral("tidies up "), 210);
    QStringList manyLines;
    // Twelve lines exceed what the row shows at any width, so widening the inspector cannot make
    // the button go.
    for (int i = 0; i < 12; ++i) manyLines << QStringLiteral("line %1").arg(i);
    const QString huge = repeated(QStringLiteral("{\"k\":\"v\"},"), 400 * 1024);
    struct Case {
        const char* name;
        QString value;
        QString copyName;
        bool cutWhenNarrow;
        bool cutWhenWide;
    };
    const Case cases[] = {
        {"short value", QStringLiteral("running"), QString(), false, false},
        {"ARN without spaces", arn, QString(), true, false},
        {"ARN with a copy button", arn, QStringLiteral("ARN"), true, false},
        {"description with a long link", description, QString(), true, false},
        {"a word wider than the row", QStringLiteral("i-0123456789abcdef0 in subnet-0123456789abcdef0"), QString(), true, false},
        {"more lines than the row shows", manyLines.join(u'\n'), QString(), true, true},
        {"huge value", huge, QStringLiteral("Value"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget inspector;
        auto* column = new QVBoxLayout(&inspector);
        column->setContentsMargins(0, 0, 0, 0);
        auto* row = new PropertyRow(QStringLiteral("Value"), QString(), c.copyName);
        column->addWidget(row);
        column->addStretch(1);
        row->valueWidget()->setMinimumWidth(1);  // as an inspector lets its labels shrink
        const QFontMetrics metrics(row->valueWidget()->font());
        // Narrow: a dozen characters a line; wide: the longest line on one line, with room.
        const int narrow = metrics.horizontalAdvance(QString(12, u'n'));
        int longest = 0;
        // Only the first 4000 characters are measured, which keeps the huge value from being
        // measured in full. The other values are shorter than that and count whole.
        for (const QString& line : c.value.left(4000).split(u'\n')) longest = qMax(longest, metrics.horizontalAdvance(line));
        const int wide = qMin(longest, 4000) + 200;
        inspector.resize(narrow, 2000);
        inspector.show();
        row->setValue(c.value);
        QPushButton* showAll = row->showAllButton();
        // The button may follow a change of text or width some event-loop turns later, so its
        // state is polled rather than read once.
        ASSERT_TRUE(waitUntil([&] { return showAll->isVisibleTo(&inspector) == c.cutWhenNarrow; }))
            << "narrow: cut " << c.cutWhenNarrow;
        auto* label = qobject_cast<BoundedLabel*>(row->valueWidget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->isCut(), c.cutWhenNarrow);
        if (c.cutWhenNarrow) {
            showAll->click();
            auto* sheet = inspector.findChild<QDialog*>(QStringLiteral("showAllSheet"));
            ASSERT_NE(sheet, nullptr);
            QApplication::clipboard()->clear();
            test::child<CopyButton>(sheet, QStringLiteral("copyAllButton"))->click();
            EXPECT_EQ(QApplication::clipboard()->text(), c.value) << "the sheet's Copy gives the whole value";
            sheet->reject();
            // Rejecting a dialog hides it but need not destroy it. Deleting a child also takes it
            // off its parent's list, so the inspector does not delete it again, and the resizes
            // below run without it.
            delete sheet;
        }
        inspector.resize(wide, 2000);
        ASSERT_TRUE(waitUntil([&] { return showAll->isVisibleTo(&inspector) == c.cutWhenWide; }))
            << "wide: cut " << c.cutWhenWide;
        EXPECT_EQ(label->isCut(), c.cutWhenWide);
        // Narrow again, it comes back.
        inspector.resize(narrow, 2000);
        ASSERT_TRUE(waitUntil([&] { return showAll->isVisibleTo(&inspector) == c.cutWhenNarrow; }));
        EXPECT_EQ(row->value(), c.value);
    }
}

// A long list of short values makes no "Show all" until one of them is cut.
TEST(BoundedTextTest, ShowAllBelowALabelIsMadeOnlyOnceTheLabelIsCut) {
    QWidget inspector;
    auto* column = new QVBoxLayout(&inspector);
    column->setContentsMargins(0, 0, 0, 0);
    auto* label = new BoundedLabel(QStringLiteral("arn:aws:s3:::") + repeated(QStringLiteral("bucket-"), 150), 8);
    label->setFont(monospacedFont());
    label->setMinimumWidth(1);
    auto* shortLabel = new BoundedLabel(QStringLiteral("42"), 8);
    column->addWidget(withShowAllWhileCut(label, QStringLiteral("Value")));
    column->addWidget(withShowAllWhileCut(shortLabel, QStringLiteral("Count")));
    column->addStretch(1);
    const int wide = QFontMetrics(label->font()).horizontalAdvance(label->text()) + 100;
    inspector.resize(wide, 800);
    inspector.show();
    QCoreApplication::processEvents();
    // findChildren() lists hidden buttons as well, so an empty result means that none was made,
    // not merely that none shows.
    EXPECT_TRUE(inspector.findChildren<QPushButton*>(QStringLiteral("showAllButton")).isEmpty()) << "nothing is cut";
    // The text has 13 + 150 = 163 characters; at ten a line it needs at least 17 lines, over the
    // limit of 8. The label with "42" still fits, so exactly one button is expected.
    inspector.resize(QFontMetrics(label->font()).horizontalAdvance(QString(10, u'b')), 800);
    ASSERT_TRUE(waitUntil([&] { return inspector.findChildren<QPushButton*>(QStringLiteral("showAllButton")).size() == 1; }));
    QPushButton* showAll = inspector.findChild<QPushButton*>(QStringLiteral("showAllButton"));
    ASSERT_TRUE(waitUntil([&] { return showAll->isVisibleTo(&inspector); }));
    EXPECT_EQ(showAll->parentWidget(), label->parentWidget()) << "below the label that is cut";
    inspector.resize(wide, 800);
    ASSERT_TRUE(waitUntil([&] { return !showAll->isVisibleTo(&inspector); }));
    // Once the label fits again the button is hidden, not deleted, and no second one was made on
    // the way, so the count stays at one.
    EXPECT_EQ(inspector.findChildren<QPushButton*>(QStringLiteral("showAllButton")).size(), 1) << "made once";
}

}  // namespace
}  // namespace pelko
