/*
 * Drives a StepperField with key events and direct calls, then checks the number it holds against
 * the text it shows. A fresh field with the range 1 to 10 and the value 1 is built for each test.
 * The range binds stepping alone: typed and set values may lie outside it, and the next step
 * brings them back in.
 */
#include "Pelko/views/frame/StepperField.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace pelko {
namespace {

class StepperFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The C locale fixes how digits are written, so the field's text can be compared with the
        // typed characters.
        field.setLocale(QLocale::c());
        field.setStepRange(1, 10);
        field.setValue(1);
        field.show();
    }
    void type(const QString& text) {
        // With everything selected, the first accepted key replaces the old number; a refused key
        // leaves it there.
        field.lineEdit()->selectAll();
        QTest::keyClicks(&field, text);
    }
    StepperField field;
};

TEST_F(StepperFieldTest, TakesAnyWholeNumberTyped) {
    struct Case {
        const char* typed;
        std::int64_t value;
    };
    const Case cases[] = {{"7", 7}, {"11", 11}, {"0", 0}, {"-3", -3}, {"16385", 16385}, {"9000000000", 9000000000LL}};
    for (const Case& c : cases) {
        type(c.typed);
        EXPECT_EQ(field.value(), c.value) << c.typed;
        EXPECT_EQ(field.lineEdit()->text(), c.typed);
    }
}

TEST_F(StepperFieldTest, RefusesKeysThatMakeNoWholeNumberAndRestoresTheValueWhenLeftEmpty) {
    struct Case {
        const char* typed;
        const char* shown;
        std::int64_t value;
    };
    // Every refused key is dropped; the rest is taken.
    const Case cases[] = {{"x", "4", 4}, {"2.5", "25", 25}, {"1e3", "13", 13}, {"-", "-", 4}, {"1-", "1", 1}};
    for (const Case& c : cases) {
        // Starting from 4 shows what is kept: "x" leaves the text alone, while "-" replaces it but
        // is no number yet, so the value stays 4.
        field.setValue(4);
        type(c.typed);
        EXPECT_EQ(field.lineEdit()->text(), c.shown) << c.typed;
        EXPECT_EQ(field.value(), c.value) << c.typed;
    }
    field.setValue(4);
    field.lineEdit()->clear();
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.lineEdit()->text(), "4") << "an emptied field shows its value again";
    EXPECT_EQ(field.value(), 4);
}

TEST_F(StepperFieldTest, TheStepperStaysWithinItsRange) {
    struct Case {
        std::int64_t from;
        int steps;
        std::int64_t to;
    };
    // The step is added first and the sum is then clamped: 25 - 1 = 24 gives 10, and -4 + 1 = -3
    // gives 1.
    const Case cases[] = {{5, 1, 6}, {10, 1, 10}, {1, -1, 1}, {25, -1, 10}, {25, 1, 10}, {-4, 1, 1}, {3, 20, 10}};
    for (const Case& c : cases) {
        field.setValue(c.from);
        field.stepBy(c.steps);
        EXPECT_EQ(field.value(), c.to) << c.from << " stepped by " << c.steps;
    }
    field.setValue(9);
    QTest::keyClick(&field, Qt::Key_Up);
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(field.value(), 10) << "the up key stops at the maximum";
}

TEST_F(StepperFieldTest, AStepSizeMovesByThatMuchWithinTheRange) {
    StepperField memory;
    memory.setStepRange(128, 10240);
    memory.setStepSize(64);
    struct Case {
        std::int64_t from;
        int steps;
        std::int64_t to;
    };
    // Steps count from the current value, not from multiples of 64: 130 becomes 194. Sums are
    // clamped: 10200 + 64 = 10264 gives 10240, and 192 - 2 * 64 = 64 gives 128.
    const Case cases[] = {{128, 1, 192}, {128, -1, 128}, {10200, 1, 10240}, {130, 1, 194},
                          {20000, -1, 10240}, {1, 1, 128}, {192, -2, 128}};
    for (const Case& c : cases) {
        memory.setValue(c.from);
        memory.stepBy(c.steps);
        EXPECT_EQ(memory.value(), c.to) << c.from << " stepped by " << c.steps;
    }
}

}  // namespace
}  // namespace pelko
