#pragma once
// What a UI test looked up before it uses it: a child widget, a menu entry, a dialog's button, the
// first of a list. A lookup that found nothing fails the test where it was made, saying what was
// sought and where, and stops the test, instead of a null pointer crashing the test binary with
// every later test of it unreported.
//
//   test::child<QPushButton>(box, "confirmButton")->click();
//   test::found(findAction(menu, "Sign Out"), "the menu entry \"Sign Out\"")->trigger();
//   test::firstOf(placeholder->buttons(), "the placeholder's buttons")->click();
//
// A test is stopped by an exception, which GoogleTest reports as the test's failure before it goes
// on to the next test; ASSERT_* would do the same only in a function that returns nothing. So these
// are for a test's body and the helpers it calls, never for code the event loop runs (a timer's
// function, a slot), which Qt does not let an exception leave: there, `expectChild` records the
// failure and hands back nullptr for the caller to check.

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

#include <cstddef>
#include <iterator>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace pelko::test {

// Stops a test whose lookup found nothing; the failure is recorded already.
class NotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace found_detail {

[[noreturn]] inline void fail(const std::string& message, const std::source_location& where) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << message;
    throw NotFound(message);
}

inline std::string describe(const QObject* object) {
    if (!object) return "nothing";
    std::string text = object->metaObject()->className();
    if (!object->objectName().isEmpty()) text += " \"" + object->objectName().toStdString() + "\"";
    return text;
}

template <typename T>
std::string childText(const QObject* parent, const QString& name) {
    std::string text = "no ";
    text += T::staticMetaObject.className();
    if (!name.isEmpty()) text += " \"" + name.toStdString() + "\"";
    return text + " in " + describe(parent);
}

}  // namespace found_detail

// `object`, or the test's failure ("not found: " and `what`) when it is null.
template <typename T>
T* found(T* object, std::string_view what = "the object looked up",
         std::source_location where = std::source_location::current()) {
    if (!object) found_detail::fail("not found: " + std::string(what), where);
    return object;
}

// The first child of `parent` of type T (named `name`, when one is given), or the test's failure;
// a missing parent (a dialog that did not open) fails the test too.
template <typename T>
T* child(const QObject* parent, const QString& name = QString(),
         std::source_location where = std::source_location::current()) {
    static_assert(std::is_base_of_v<QObject, T>, "child<T> looks up QObjects: child<QPushButton>(box, ...)");
    if (!parent)
        found_detail::fail(found_detail::childText<T>(parent, name) + ": the parent itself was not found", where);
    T* object = parent->findChild<T*>(name);
    if (!object) found_detail::fail(found_detail::childText<T>(parent, name), where);
    return object;
}
template <typename T>
T* child(const QObject* parent, const char* name, std::source_location where = std::source_location::current()) {
    return child<T>(parent, QString::fromUtf8(name), where);
}

// The same for code the event loop runs: the failure recorded, nullptr handed back.
template <typename T>
T* expectChild(const QObject* parent, const QString& name = QString(),
               std::source_location where = std::source_location::current()) {
    T* object = parent ? parent->findChild<T*>(name) : nullptr;
    if (!object)
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << found_detail::childText<T>(parent, name);
    return object;
}

// The first element of `list` (a QList or std::vector of pointers), or the test's failure when the
// list is empty or its first element is null.
template <typename List>
auto firstOf(const List& list, std::string_view what = "the list looked up",
             std::source_location where = std::source_location::current()) {
    if (list.empty()) found_detail::fail("nothing in " + std::string(what), where);
    auto first = *list.begin();
    if (!first) found_detail::fail("the first of " + std::string(what) + " is null", where);
    return first;
}

// The element of `list` at `index`, or the test's failure when the list is shorter or the element
// is null.
template <typename List>
auto elementAt(const List& list, std::size_t index, std::string_view what = "the list looked up",
               std::source_location where = std::source_location::current()) {
    if (index >= static_cast<std::size_t>(list.size()))
        found_detail::fail(
            "no element " + std::to_string(index) + " in " + std::string(what) + " of " + std::to_string(list.size()),
            where);
    auto element = *std::next(list.begin(), static_cast<std::ptrdiff_t>(index));
    if (!element)
        found_detail::fail("element " + std::to_string(index) + " of " + std::string(what) + " is null", where);
    return element;
}

}  // namespace pelko::test
