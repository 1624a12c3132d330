#pragma once
// Accessibility active for a test's lifetime, as when a screen reader runs: what item views and
// widgets ask (QAccessible::isActive) is the platform's state, which only the platform's own bridge
// turns on (with the offscreen platform: never; QAccessible::setActive only tells observers), so
// it is set here as Qt's own accessibility tests set it.

#include <QAccessible>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace pelko::test {

class PlatformAccessibility {
public:
    PlatformAccessibility() { set(true); }
    ~PlatformAccessibility() { set(false); }
    PlatformAccessibility(const PlatformAccessibility&) = delete;
    PlatformAccessibility& operator=(const PlatformAccessibility&) = delete;

    // Whether the platform has an accessibility to switch on at all.
    static bool available() { return QGuiApplicationPrivate::platformIntegration()->accessibility() != nullptr; }

private:
    static void set(bool active) {
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(active);
    }
};

}  // namespace pelko::test
