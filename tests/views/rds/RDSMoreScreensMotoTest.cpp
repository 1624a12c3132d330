// The DB snapshot, parameter group and subnet group screens end to end against moto: a custom
// parameter group's parameters (moto holds only those set through ModifyDBParameterGroup), a
// snapshot of an instance listed, tagged, restored as a serverless instance and deleted, and a
// subnet group over two of moto's EC2 subnets. What moto cannot serve (a default group's hundreds
// of parameters over several pages, snapshots over several pages, network types) is covered by
// recorded answers in the other tests.

#include "Pelko/viewmodels/rds/RDSParameterGroupViewModel.h"
#include "Pelko/viewmodels/rds/RDSSnapshotViewModel.h"
#include "Pelko/viewmodels/rds/RDSSubnetGroupViewModel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/rds/RDSInstanceClassPicker.h"
#include "Pelko/views/rds/RDSParameterGroupListView.h"
#include "Pelko/views/rds/RDSParameterGroupParametersTable.h"
#include "Pelko/views/rds/RDSRestoreSnapshotSheet.h"
#include "Pelko/views/rds/RDSSnapshotDetailView.h"
#include "Pelko/views/rds/RDSSnapshotListView.h"
#include "Pelko/views/rds/RDSSubnetGroupDetailView.h"
#include "Pelko/views/rds/RDSSubnetGroupListView.h"
#include "support/ui/ScreenTestSupport.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {
namespace {

using test::waitUntil;

// Limit for every wait below. A wait ends as soon as its condition holds, and the assertion around
// it stops the test on a timeout, before later lines read state that has not arrived.
constexpr int kWait = 30000;

// Each test creates its records with direct service calls first and builds the app and the view
// afterwards, so the screen's first load already finds them. Names come from uniqueName, which
// lets a test look up its own record by identifier whatever else is listed.
class RDSMoreScreensMoto : public test::EC2ScreenMotoTest {
protected:
    // The zones used for the subnets below, eu-south-1a and eu-south-1b, belong to this region, so
    // the two have to change together.
    RDSMoreScreensMoto() : EC2ScreenMotoTest("eu-south-1") {}

    aws::AwsClient rds() const { return client(aws::services::rds(), region()); }
};

TEST_F(RDSMoreScreensMoto, ACustomParameterGroupShowsTheParametersSetInIt) {
    const std::string group = test::uniqueName("pelko-pg");
    rds().callQuery("CreateDBParameterGroup", {{"DBParameterGroupName", group},
                                               {"DBParameterGroupFamily", "mysql8.0"},
                                               {"Description", "Pelko screen test"}});
    // The query protocol flattens lists into numbered keys that start at 1, so each parameter
    // takes three entries sharing one number. The second value, 134217728, is 128 * 1024 * 1024
    // bytes.
    rds().callQuery("ModifyDBParameterGroup", {{"DBParameterGroupName", group},
                                               {"Parameters.Parameter.1.ParameterName", "max_connections"},
                                               {"Parameters.Parameter.1.ParameterValue", "150"},
                                               {"Parameters.Parameter.1.ApplyMethod", "immediate"},
                                               {"Parameters.Parameter.2.ParameterName", "innodb_buffer_pool_size"},
                                               {"Parameters.Parameter.2.ParameterValue", "134217728"},
                                               {"Parameters.Parameter.2.ApplyMethod", "pending-reboot"}});
    auto app = makeApp();
    RDSParameterGroupListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    const QString name = QString::fromStdString(group);
    ASSERT_NE(view.viewModel()->itemWithId(name), nullptr);
    EXPECT_EQ(view.viewModel()->itemWithId(name)->dbParameterGroupFamily, "mysql8.0");

    view.viewModel()->setSelectedId(name);
    // Selecting the group starts the read of its parameters. The wait relies on the loading flag
    // being up when setSelectedId returns; otherwise it would end at once and the table would be
    // read too early.
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingParameters(); }, kWait));
    EXPECT_FALSE(view.viewModel()->errorMessage().has_value());
    QStringList names = test::columnTexts(view.parametersTable(), 0);
    // Sorted here so that the comparison does not depend on the order in which moto returns the
    // parameters.
    names.sort();
    EXPECT_EQ(names, QStringList({"innodb_buffer_pool_size", "max_connections"}));
    view.parameterFilterField()->setText("BUFFER");
    // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by hand to
    // make the filter run.
    emit view.parameterFilterField()->textEdited("BUFFER");
    // "BUFFER" matches innodb_buffer_pool_size whatever the case and leaves out max_connections,
    // so the Value column keeps a single entry.
    EXPECT_EQ(test::columnTexts(view.parametersTable(), 1), QStringList({"134217728"}));
}

TEST_F(RDSMoreScreensMoto, ASnapshotIsListedTaggedRestoredAndDeleted) {
    const std::string instance = test::uniqueName("pelko-snapdb");
    const std::string snapshot = instance + "-manual";
    rds().callQuery("CreateDBInstance", {{"DBInstanceIdentifier", instance},
                                         {"Engine", "postgres"},
                                         {"DBInstanceClass", "db.t3.micro"},
                                         {"AllocatedStorage", "20"},
                                         {"MasterUsername", "admin"},
                                         {"MasterUserPassword", "correct-horse"}});
    // A snapshot is taken of an existing instance, so this call has to follow CreateDBInstance.
    rds().callQuery("CreateDBSnapshot", {{"DBSnapshotIdentifier", snapshot}, {"DBInstanceIdentifier", instance}});

    auto app = makeApp();
    RDSSnapshotListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    RDSSnapshotViewModel* vm = view.viewModel();
    const QString id = QString::fromStdString(snapshot);
    ASSERT_NE(vm->itemWithId(id), nullptr);
    EXPECT_EQ(vm->itemWithId(id)->dbInstanceIdentifier, instance);
    EXPECT_EQ(vm->itemWithId(id)->snapshotType, "manual");

    vm->setSelectedId(id);
    RDSSnapshotDetailView* detail = view.detailView();
    EXPECT_EQ(test::found(detail->propertyRow("DB Instance"), "the row \"DB Instance\"")->value(),
              QString::fromStdString(instance));
    // RDS tags a resource by its ARN, not by its identifier, so the ARN is read from the loaded
    // record.
    const QString arn = QString::fromStdString(vm->itemWithId(id)->snapshotArn);
    // Empty until the callback has run, which keeps "no answer yet" apart from "answered with a
    // failure". The callback writes to this local by reference, hence the wait before going on.
    std::optional<bool> tagged;
    vm->addTag(arn, "Name", "before upgrade", [&](AsyncResult<void> r) { tagged = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return tagged.has_value(); }, kWait));
    EXPECT_TRUE(*tagged);
    // Neither the instance name nor the snapshot name contains this text, so a hit can come only
    // from the tag. The test triggers no refresh between adding the tag and searching for it.
    view.frame()->searchField()->setText("BEFORE UP");
    EXPECT_EQ(view.frame()->model()->rowCount(), 1) << "found by its Name tag";
    view.frame()->searchField()->setText("");

    // Restore as a serverless instance.
    detail->restoreButton()->click();
    RDSRestoreSnapshotSheet* sheet = detail->restoreSheet();
    ASSERT_NE(sheet, nullptr);
    // The proposal is built from the source instance, not from the snapshot: for X-manual taken of
    // X it is X-restored.
    EXPECT_EQ(sheet->identifierField()->text(), QString::fromStdString(instance + "-restored"));
    QComboBox* category = sheet->classPicker()->categoryPicker();
    // The entry is found by its data, not by its label, so the visible wording can change without
    // touching the test.
    category->setCurrentIndex(category->findData(QStringLiteral("serverless")));
    // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
    // it is emitted by hand.
    emit category->activated(category->currentIndex());
    // QPointer turns null when the sheet is destroyed. That is the sign of success here, as a
    // refused restore leaves the sheet open and the wait would time out.
    QPointer<RDSRestoreSnapshotSheet> guard(sheet);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }, kWait)) << "the restore failed";
    // Asked of moto directly, not through the screen. The source instance is a db.t3.micro, so
    // db.serverless proves that the class chosen in the sheet reached the service.
    auto restored = rds().callQuery("DescribeDBInstances", {{"DBInstanceIdentifier", instance + "-restored"}});
    const auto record = restored.root().child("DescribeDBInstancesResult").child("DBInstances").child("DBInstance");
    EXPECT_EQ(record.childText("DBInstanceClass"), "db.serverless");

    // Delete, confirmed; the next load no longer lists it.
    detail->deleteButton()->click();
    QMessageBox* box = detail->confirmation();
    ASSERT_NE(box, nullptr);
    // If no button had this text, nothing would be clicked and the snapshot would still be found
    // by the last check.
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == "Delete") button->click();
    }
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction(); }, kWait));
    EXPECT_FALSE(vm->errorMessage().has_value());
    // Deleting does not take the row out of the list by itself; a new load is needed before the
    // lookup can come back null.
    view.frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, kWait));
    EXPECT_EQ(vm->itemWithId(id), nullptr);
}

TEST_F(RDSMoreScreensMoto, ASubnetGroupListsItsEC2Subnets) {
    auto ec2 = client(aws::services::ec2(), region());
    const std::string vpcId =
        ec2.callQuery("CreateVpc", {{"CidrBlock", "10.40.0.0/16"}}).root().child("vpc").childText("vpcId");
    std::vector<std::string> subnets;
    for (const auto& [cidr, zone] : {std::pair{"10.40.1.0/24", "eu-south-1a"}, std::pair{"10.40.2.0/24", "eu-south-1b"}}) {
        subnets.push_back(ec2.callQuery("CreateSubnet", {{"VpcId", vpcId}, {"CidrBlock", cidr}, {"AvailabilityZone", zone}})
                              .root()
                              .child("subnet")
                              .childText("subnetId"));
    }
    const std::string group = test::uniqueName("pelko-subnets");
    rds().callQuery("CreateDBSubnetGroup", {{"DBSubnetGroupName", group},
                                            {"DBSubnetGroupDescription", "Pelko screen test"},
                                            {"SubnetIds.SubnetIdentifier.1", subnets[0]},
                                            {"SubnetIds.SubnetIdentifier.2", subnets[1]}});

    auto app = makeApp();
    RDSSubnetGroupListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    const QString name = QString::fromStdString(group);
    ASSERT_NE(view.viewModel()->itemWithId(name), nullptr);
    // Upper case shows that the search ignores case. The VPC was created for this test, so only
    // this group can match its ID.
    view.frame()->searchField()->setText(QString::fromStdString(vpcId).toUpper());
    EXPECT_EQ(view.frame()->model()->rowCount(), 1);

    view.viewModel()->setSelectedId(name);
    RDSSubnetGroupDetailView* detail = view.detailView();
    EXPECT_EQ(test::found(detail->propertyRow("VPC ID"), "the row \"VPC ID\"")->value(), QString::fromStdString(vpcId));
    EXPECT_EQ(test::found(detail->propertyRow("Description"), "the row \"Description\"")->value(), "Pelko screen test");
    EXPECT_EQ(detail->subnetCountLabel()->text(), "2");
    const QStringList texts = detail->subnetTexts();
    // An assertion, not an expectation, because the next line indexes the list.
    ASSERT_EQ(texts.size(), 2);
    // Only the subnet ID and its zone are compared; what follows them in the text is left open.
    EXPECT_TRUE(texts[0].startsWith(QString::fromStdString(subnets[0]) + " eu-south-1a")) << texts[0].toStdString();
}

}  // namespace
}  // namespace pelko
