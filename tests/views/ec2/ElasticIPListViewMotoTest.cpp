// The Elastic IP screen end to end against moto: an address allocated after the confirmation,
// associated with a running instance through the sheet, tagged, disassociated and released.

#include "Pelko/viewmodels/ec2/ElasticIPViewModel.h"
#include "Pelko/views/ec2/AssociateEIPToInstanceSheet.h"
#include "Pelko/views/ec2/ElasticIPDetailView.h"
#include "Pelko/views/ec2/ElasticIPListView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace pelko {
namespace {

using test::waitUntil;

// Takes one address through its whole life on the screen against moto: allocated, associated,
// tagged, disassociated and released. Each step acts through the view, waits until the view model
// is neither loading nor performing an action, and then reads the state that the next step builds
// on. The steps therefore cannot be reordered, and the region must hold no addresses at the start,
// since the waits count the whole list.
class ElasticIPListViewMoto : public test::EC2ScreenMotoTest {
protected:
    ElasticIPListViewMoto() : EC2ScreenMotoTest("ap-southeast-4") {}
};

TEST_F(ElasticIPListViewMoto, AnAddressIsAllocatedAssociatedTaggedDisassociatedAndReleased) {
    const std::string instanceId = launchStockInstance().instanceId;
    ASSERT_FALSE(instanceId.empty());
    auto app = makeApp();
    ASSERT_TRUE(app->selectedProfile().has_value()) << "the moto profile";
    ElasticIPListView view(*app);
    view.resize(1200, 800);
    view.show();
    ElasticIPViewModel* vm = view.viewModel();
    // An action is followed by a reload, so the screen is at rest only when both flags are down.
    const auto settled = [&] { return !vm->isLoading() && !vm->isPerformingAction(); };
    ASSERT_TRUE(waitUntil(settled, 20000));
    ASSERT_TRUE(vm->elasticIPs().empty()) << "the region starts without addresses";

    // Allocate after the confirmation; the reload lists the new address.
    view.confirmAllocate();
    confirm(view.allocateConfirmation());
    // The size is part of the wait because the settled state alone may hold before the allocation
    // has begun.
    ASSERT_TRUE(waitUntil([&] { return settled() && vm->elasticIPs().size() == 1u; }, 20000));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    // Keeps the id, not a reference into the list, because each reload may replace the items.
    const QString allocationId = QString::fromStdString(vm->elasticIPs()[0].allocationId);
    EXPECT_EQ(vm->elasticIPs()[0].domain, "vpc");
    EXPECT_FALSE(vm->elasticIPs()[0].associationId.has_value());

    // Associate with the running instance through the sheet.
    vm->setSelectedId(allocationId);
    view.detailView()->associateAction()->trigger();
    // A closed sheet may be deleted; the QPointer then turns null, which the wait below counts as
    // closed.
    QPointer<AssociateEIPToInstanceSheet> sheet = view.detailView()->associateSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingInstances(); }, 20000));
    const int index = sheet->instancePicker()->findData(QString::fromStdString(instanceId));
    // Index 0 is the placeholder entry and findData returns -1 for an unknown id, so only 1 and
    // above is a real instance.
    ASSERT_GE(index, 1) << "the running instance is offered";
    sheet->instancePicker()->setCurrentIndex(index);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }, 20000))
        << (sheet && sheet->errorText() ? sheet->errorText()->toStdString() : "");
    ASSERT_TRUE(waitUntil(settled, 20000));
    const ElasticIP* address = vm->itemWithId(allocationId);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->instanceId, std::optional<std::string>(instanceId));
    ASSERT_TRUE(address->associationId.has_value());
    EXPECT_EQ(associationStatusLabel(*address).label, "Associated");

    // Tag through the inspector.
    TagSection* tags = view.detailView()->tagSection();
    addTag(*tags, "Name", "front door");
    // The settled check comes first, so the item is looked up only while no load is running.
    ASSERT_TRUE(waitUntil([&] { return settled() && !vm->itemWithId(allocationId)->tags.empty(); }, 20000));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();

    // Disassociate after the confirmation; the reload after it shows it free again, with its tag,
    // no Refresh needed.
    view.detailView()->confirmDisassociate();
    confirm(view.detailView()->confirmation());
    ASSERT_TRUE(waitUntil(settled, 20000));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    // Looked up again, since the pointer taken before the reload may no longer point to a live
    // item.
    address = vm->itemWithId(allocationId);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->name(), "front door");
    EXPECT_EQ(address->associationId, std::nullopt);
    EXPECT_TRUE(view.detailView()->releaseAction()->isEnabled());

    // Release after the confirmation; it leaves the list and AWS.
    view.detailView()->releaseAction()->trigger();
    confirm(view.detailView()->confirmation());
    ASSERT_TRUE(waitUntil([&] { return settled() && vm->elasticIPs().empty(); }, 20000));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    // An explicit refresh asks the service again, which tells an address that is really gone from
    // one merely dropped from the local list.
    view.frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil(settled, 20000));
    EXPECT_TRUE(vm->elasticIPs().empty());
}

}  // namespace
}  // namespace pelko
