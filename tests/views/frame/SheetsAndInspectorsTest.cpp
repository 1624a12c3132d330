// Every sheet and every inspector: each field and button has a name a screen reader can read, and
// so has every cell a sub-table draws with a widget; and every sheet follows the frame's layout
// rule (labels apart from their fields, rows apart, no empty band below the rows).

#include "Pelko/models/AWSRegion.h"
#include "Pelko/models/NavigationItem.h"
#include "Pelko/models/dynamodb/DynamoDBBackup.h"
#include "Pelko/models/dynamodb/DynamoDBTable.h"
#include "Pelko/models/ec2/EBSVolume.h"
#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/models/lambda/LambdaFunction.h"
#include "Pelko/models/rds/RDSInstance.h"
#include "Pelko/models/rds/RDSSnapshot.h"
#include "Pelko/models/sns/SNSTopic.h"
#include "Pelko/models/sqs/SQSQueue.h"
#include "Pelko/viewmodels/dynamodb/DynamoDBBackupViewModel.h"
#include "Pelko/viewmodels/dynamodb/DynamoDBItemViewModel.h"
#include "Pelko/viewmodels/dynamodb/DynamoDBTableViewModel.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/viewmodels/ec2/KeyPairViewModel.h"
#include "Pelko/viewmodels/ec2/SecurityGroupViewModel.h"
#include "Pelko/viewmodels/ec2/VolumeViewModel.h"
#include "Pelko/viewmodels/ecr/ECRRepositoryViewModel.h"
#include "Pelko/viewmodels/ecs/ECSServiceViewModel.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheSnapshotViewModel.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/lambda/LambdaViewModel.h"
#include "Pelko/viewmodels/rds/RDSSnapshotViewModel.h"
#include "Pelko/viewmodels/rds/RDSViewModel.h"
#include "Pelko/viewmodels/route53/RecordSetViewModel.h"
#include "Pelko/viewmodels/route53/Route53ViewModel.h"
#include "Pelko/viewmodels/s3/S3ViewModel.h"
#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"
#include "Pelko/views/dynamodb/CreateDynamoDBTableSheet.h"
#include "Pelko/views/dynamodb/DynamoDBBackupSheets.h"
#include "Pelko/views/dynamodb/DynamoDBItemEditorSheet.h"
#include "Pelko/views/dynamodb/ExportDynamoDBTableSheet.h"
#include "Pelko/views/ec2/AttachVolumeView.h"
#include "Pelko/views/ec2/CreateImageFormView.h"
#include "Pelko/views/ec2/CreateSnapshotSheet.h"
#include "Pelko/views/ec2/CreateVolumeSheet.h"
#include "Pelko/views/ec2/KPCreateFormView.h"
#include "Pelko/views/ec2/KPImportFormView.h"
#include "Pelko/views/ec2/LaunchInstanceSheet.h"
#include "Pelko/views/ec2/ModifyInstanceTypeView.h"
#include "Pelko/views/ec2/SGCreateFormView.h"
#include "Pelko/views/ec2/SGRuleFormView.h"
#include "Pelko/views/ecr/ECRCreateRepositorySheet.h"
#include "Pelko/views/ecs/ECSUpdateDesiredCountSheet.h"
#include "Pelko/views/elasticache/ElastiCacheCreateSnapshotSheet.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/KeyValueEditorSheet.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/MultiPickSheet.h"
#include "Pelko/views/frame/PickerSheet.h"
#include "Pelko/views/frame/FieldNames.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/iam/CreateIAMNameSheet.h"
#include "Pelko/views/iam/CreateIAMPolicySheet.h"
#include "Pelko/views/iam/CreateIAMRoleSheet.h"
#include "Pelko/views/lambda/InvokeFunctionSheet.h"
#include "Pelko/views/lambda/LambdaConfigSheet.h"
#include "Pelko/views/profiles/ProfileFormView.h"
#include "Pelko/views/rds/RDSCreateInstanceSheet.h"
#include "Pelko/views/rds/RDSCreateSnapshotSheet.h"
#include "Pelko/views/rds/RDSDeleteInstanceSheet.h"
#include "Pelko/views/rds/RDSModifyInstanceSheet.h"
#include "Pelko/views/rds/RDSRestoreSnapshotSheet.h"
#include "Pelko/views/route53/CreateHostedZoneSheet.h"
#include "Pelko/views/route53/RecordFormView.h"
#include "Pelko/views/s3/BrowseS3BucketsSheet.h"
#include "Pelko/views/s3/S3BucketFormView.h"
#include "Pelko/views/s3/S3CopyObjectSheet.h"
#include "Pelko/views/secretsmanager/CreateSecretSheet.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "Pelko/views/sns/CreateSubscriptionSheet.h"
#include "Pelko/views/sns/CreateTopicSheet.h"
#include "Pelko/views/sns/PublishMessageSheet.h"
#include "Pelko/views/sqs/CreateQueueSheet.h"
#include "Pelko/views/sqs/EditQueueAttributesSheet.h"
#include "Pelko/views/sqs/SendMessageSheet.h"
#include "Pelko/views/ssm/CreateSSMParameterSheet.h"

#include "support/ui/EventLoopWaits.h"
#include "support/ui/PlatformAccessibility.h"
#include "support/ui/ShownScreen.h"
#include "support/ui/ScreenTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pelko {
namespace {

using test::RoutedFakeAws;
using test::TestApp;

QString nameOf(QWidget* widget) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name).trimmed() : QString();
}

// The widgets under `root` a user reaches with the keyboard that a screen reader cannot name
// ("class objectName" each). Tables and scroll areas are named by what they hold.
QStringList unnamedReachable(QWidget* root) {
    QStringList unnamed;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // A widget whose focus goes to another (a spin box's line edit) is reached as that one.
        if (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy() || widget->isWindow()) continue;
        if (qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QTabBar*>(widget)) continue;
        if (qobject_cast<QScrollArea*>(widget)) continue;
        // A label the user may select text in is read as its text: an empty one holds nothing yet.
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->text().isEmpty()) continue;
        // So is a link before it has a resource to show.
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && button->text().isEmpty() && button->icon().isNull() && button->isHidden())
            continue;
        if (nameOf(widget).isEmpty())
            unnamed << QStringLiteral("%1 %2").arg(widget->metaObject()->className(), widget->objectName());
    }
    return unnamed;
}

// The cells of the sub-tables under `root` that carry a control and read "" to a screen reader.
QStringList unnamedWidgetCells(QWidget* root) {
    QStringList unnamed;
    for (SubTable* table : root->findChildren<SubTable*>()) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(table);
        if (!node || !node->tableInterface()) continue;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            for (int column = 0; column < table->model()->columnCount(); ++column) {
                if (table->cellControl(row, column).kind == CellControl::Kind::none) continue;
                QAccessibleInterface* cell = node->tableInterface()->cellAt(row, column);
                if (!cell || cell->text(QAccessible::Name).trimmed().isEmpty())
                    unnamed << QStringLiteral("%1 (%2, %3)").arg(table->objectName()).arg(row).arg(column);
            }
        }
    }
    return unnamed;
}

struct ViewModels {
    EC2ViewModel ec2;
    SecurityGroupViewModel groups;
    VolumeViewModel volumes;
    KeyPairViewModel keyPairs;
    SNSViewModel sns;
    DynamoDBTableViewModel tables;
    DynamoDBItemViewModel items;
    DynamoDBBackupViewModel backups;
    ECSServiceViewModel ecsServices;
    SQSViewModel sqs;
    LambdaViewModel lambda;
    ECRRepositoryViewModel repositories;
    ElastiCacheSnapshotViewModel cacheSnapshots;
    RDSSnapshotViewModel rdsSnapshots;
    RDSViewModel rds;
    SecretsManagerSecretViewModel secrets;
    IAMViewModel iam;
    SSMParameterViewModel parameters;
    S3ViewModel s3;
    RecordSetViewModel records;
    Route53ViewModel zones;
};

// Every sheet, made as its screen makes it (over view models of their own).
std::vector<std::function<QWidget*()>> allSheets(TestApp& app, ViewModels& vm) {
    static SQSQueue fifo;
    fifo.isFifo = true;
    static SNSTopic fifoTopic;
    fifoTopic.isFifo = true;
    return {
        [&] { return new LaunchInstanceSheet(&vm.ec2); },
        [&] { return new CreateImageFormView(EC2Instance{}, &vm.ec2); },
        [&] { return new ModifyInstanceTypeView(EC2Instance{}, &vm.ec2); },
        [&] { return new SGCreateFormView(&vm.groups); },
        [&] { return new SGRuleFormView("sg-1", SecurityGroupViewModel::Direction::inbound, &vm.groups); },
        [&] { return new AttachVolumeView("vol-1", &vm.volumes); },
        [&] { return new CreateSnapshotSheet(EBSVolume{}, &vm.volumes); },
        [&] { return new CreateVolumeSheet(&vm.volumes); },
        [&] { return new KPCreateFormView(&vm.keyPairs); },
        [&] { return new KPImportFormView(&vm.keyPairs); },
        [&] { return new CreateTopicSheet(&vm.sns); },
        [&] { return new PublishMessageSheet(SNSTopic{}, &vm.sns); },
        [&] { return new PublishMessageSheet(fifoTopic, &vm.sns); },
        [&] { return new CreateSubscriptionSheet(SNSTopic{}, &vm.sns); },
        [&] { return new ExportDynamoDBTableSheet(*app.app, DynamoDBTable{}, &vm.tables); },
        [&] { return new DynamoDBItemEditorSheet(&vm.items, DynamoDBTable{}, std::nullopt); },
        [&] { return new DynamoDBItemEditorSheet(&vm.items, DynamoDBTable{}, DynamoDBItem{}); },
        [&] { return new CreateDynamoDBTableSheet(&vm.tables); },
        [&] { return new CreateDynamoDBBackupSheet(*app.app, &vm.backups); },
        [&] { return new RestoreFromBackupSheet(*app.app, DynamoDBBackup{}, &vm.backups); },
        [&] { return new ECSUpdateDesiredCountSheet(&vm.ecsServices, "web", 2); },
        [&] { return new KeyValueEditorSheet("Edit Tags", {EditableKeyValue{.id = "1", .key = "team", .value = "web", .shownValue = std::nullopt, .originalJson = ""}}); },
        [&] { return new CreateQueueSheet(&vm.sqs); },
        [&] { return new EditQueueAttributesSheet(SQSQueue{}, &vm.sqs); },
        [&] { return new SendMessageSheet(SQSQueue{}, &vm.sqs); },
        [&] { return new SendMessageSheet(fifo, &vm.sqs); },
        [&] { return new ProfileFormView(*app.app); },
        [&] { return new LambdaConfigSheet(LambdaFunction{}, &vm.lambda); },
        [&] { return new InvokeFunctionSheet(LambdaFunction{}, &vm.lambda); },
        [&] { return new ECRCreateRepositorySheet(&vm.repositories); },
        [&] { return new ElastiCacheCreateSnapshotSheet(&vm.cacheSnapshots); },
        [&] { return new RDSRestoreSnapshotSheet(RDSSnapshot{}, &vm.rdsSnapshots); },
        [&] { return new RDSCreateInstanceSheet(&vm.rds); },
        [&] { return new RDSModifyInstanceSheet(RDSInstance{}, &vm.rds); },
        [&] { return new RDSCreateSnapshotSheet(RDSInstance{}, &vm.rds); },
        [&] { return new RDSDeleteInstanceSheet(RDSInstance{}, &vm.rds); },
        [&] { return new CreateSecretSheet(&vm.secrets); },
        [&] { return new CreateIAMRoleSheet(&vm.iam); },
        [&] { return new CreateIAMPolicySheet(&vm.iam); },
        [&] { return new CreateIAMGroupSheet(&vm.iam); },
        [&] { return new CreateIAMUserSheet(&vm.iam); },
        [&] { return new CreateSSMParameterSheet(&vm.parameters); },
        [&] {
            return new S3CopyObjectSheet(S3CopyObjectSheet::Kind::rename, "a/b.txt",
                                         [](const QString&, FormSheet::OperationDone) {});
        },
        [&] { return new S3BucketFormView(&vm.s3, *AWSRegion::fromRawValue("eu-west-1")); },
        [&] { return new BrowseS3BucketsSheet(*app.app, [](const QString&) {}); },
        [&] { return new RecordFormView(&vm.records, "Z1", std::nullopt); },
        [&] { return new CreateHostedZoneSheet(&vm.zones); },
    };
}

// Each sheet of allSheets shown as a user meets it, handed to `check` (under its title's trace),
// then closed.
void forEveryShownSheet(const std::function<void(QWidget*)>& check) {
    RoutedFakeAws aws;
    TestApp app(aws);
    ViewModels vm;
    for (const auto& make : allSheets(app, vm)) {
        QPointer<QWidget> sheet(make());
        ASSERT_FALSE(sheet.isNull());
        SCOPED_TRACE(sheet->windowTitle().toStdString());
        sheet->show();
        test::drainAsync();
        check(sheet);
        delete sheet.data();
    }
}

TEST(SheetsAndInspectors, EveryFieldOfEverySheetIsNamed) {
    forEveryShownSheet([](QWidget* sheet) { EXPECT_EQ(unnamedReachable(sheet).join("; ").toStdString(), ""); });
}

// The widgets under `sheet` a user reaches with the keyboard that a screen reader hears by the
// sheet's title ("class objectName" each): a field is heard by its own caption, never the title
// shown at the sheet's head. A button showing the title as its own text is heard by that text.
QStringList heardByTheTitle(QWidget* sheet) {
    QStringList wrong;
    const QString title = sheet->windowTitle();
    for (QWidget* widget : sheet->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy() || widget->isWindow()) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty()) continue;
        if (nameOf(widget) == title)
            wrong << QStringLiteral("%1 %2").arg(widget->metaObject()->className(), widget->objectName());
    }
    return wrong;
}

TEST(SheetsAndInspectors, NoFieldOfAnySheetIsHeardByTheSheetsTitle) {
    forEveryShownSheet([](QWidget* sheet) {
        ASSERT_FALSE(sheet->windowTitle().isEmpty());
        EXPECT_EQ(heardByTheTitle(sheet).join("; ").toStdString(), "");
    });
}

// A multi-line field of a sheet holds outside text or text that is sent as typed: it is the shared
// soft-break editor or view, whose copy, drag and screen reader give the text exactly (a plain
// editor's copy turns a no-break space into a space and a line separator into a line break).
TEST(SheetsAndInspectors, EveryMultiLineFieldOfEverySheetGivesItsTextAsWritten) {
    forEveryShownSheet([](QWidget* sheet) {
        QStringList found;
        for (QPlainTextEdit* editor : sheet->findChildren<QPlainTextEdit*>()) {
            if (!qobject_cast<SoftBreakTextEdit*>(editor)) found << editor->objectName();
        }
        for (QTextEdit* editor : sheet->findChildren<QTextEdit*>()) found << editor->objectName();
        EXPECT_EQ(found.join("; ").toStdString(), "");
    });
}

// The frame's layout rule, seen in a sheet's geometry: each form label stands clear of its field
// ("Function" is not drawn against "ho-worker"), rows do not touch, and no band of empty space
// lies between the last row and the buttons.
TEST(SheetsAndInspectors, EverySheetKeepsLabelsApartFromFieldsAndHasNoEmptyBand) {
    RoutedFakeAws aws;
    TestApp app(aws);
    ViewModels vm;
    for (const auto& make : allSheets(app, vm)) {
        QPointer<QWidget> made(make());
        auto* sheet = qobject_cast<FormSheet*>(made.data());
        if (!sheet) {
            delete made.data();
            continue;
        }
        SCOPED_TRACE(sheet->windowTitle().toStdString());
        sheet->show();
        test::drainAsync();
        for (QFormLayout* form : sheet->findChildren<QFormLayout*>()) {
        int previousBottom = -1;
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
            QLayoutItem* spanning = form->itemAt(row, QFormLayout::SpanningRole);
            if (label && label->widget() && !label->widget()->isVisible()) continue;
            QLayoutItem* any = field ? field : spanning;
            if (!any || any->isEmpty() || any->geometry().isEmpty()) continue;
            if (label && field && label->widget()) {
                const QRect labelBox = label->widget()->geometry();
                EXPECT_GE(field->geometry().left() - (labelBox.right() + 1), 8)
                    << "row " << row << " " << qobject_cast<QLabel*>(label->widget())->text().toStdString();
            }
            const QRect box = label && label->widget() ? any->geometry().united(label->widget()->geometry())
                                                       : any->geometry();
            EXPECT_GE(box.top() - previousBottom, 4) << "row " << row << " touches the row above";
            previousBottom = box.bottom();
        }
        }
        // The lowest row or field above the buttons, and the buttons.
        const int buttonsTop = sheet->cancelButton()->mapTo(sheet, QPoint(0, 0)).y();
        int lowest = 0;
        for (QWidget* widget : sheet->findChildren<QWidget*>()) {
            if (!widget->isVisible() || widget->height() <= 2 || !widget->findChildren<QWidget*>().isEmpty()) continue;
            const int top = widget->mapTo(sheet, QPoint(0, 0)).y();
            const int bottom = top + widget->height();
            if (bottom < buttonsTop - 2) lowest = std::max(lowest, bottom);
        }
        EXPECT_LE(buttonsTop - lowest, 60) << "an empty band of " << buttonsTop - lowest << " px";
        delete made.data();
    }
}

TEST(SheetsAndInspectors, EveryInspectorsFieldsAndEveryWidgetCellAreNamed) {
    test::forEveryScreen([](const NavigationItem&, QWidget& screen) {
        EXPECT_EQ(unnamedWidgetCells(&screen).join("; ").toStdString(), "");
        if (auto* frame = screen.findChild<ListScreenFrame*>(); frame && frame->inspectorWidget()) {
            EXPECT_EQ(unnamedReachable(frame->inspectorWidget()).join("; ").toStdString(), "");
        }
    });
}

// Every inspector's values arriving after it showed, as a selection brings them: a screen reader
// hears each selectable value as the text it shows, never the caption above it (a value that was
// empty while the inspector's fields were named must not keep the caption for a name).
TEST(SheetsAndInspectors, EveryInspectorsValuesAreHeardAsTheValuesThatArrived) {
    test::PlatformAccessibility accessibility;
    test::forEveryScreen([](const NavigationItem&, QWidget& screen) {
        QStringList misheard;
        for (ListScreenFrame* frame : screen.findChildren<ListScreenFrame*>()) {
            QWidget* inspector = frame->inspectorWidget();
            if (!inspector) continue;
            frame->setInspectorAvailable(true);  // as a selected row shows it
            test::drainAsync();
            int n = 0;
            for (PropertyRow* row : inspector->findChildren<PropertyRow*>()) row->setValue(QStringLiteral("value %1").arg(++n));
            QList<QLabel*> values;
            for (QLabel* label : inspector->findChildren<QLabel*>()) {
                if (!(label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))) continue;
                values << label;
                if (qobject_cast<PropertyRow*>(label->parentWidget())) continue;
                const QString value = QStringLiteral("value %1").arg(++n);
                if (auto* bounded = qobject_cast<BoundedLabel*>(label)) bounded->setText(value);
                else label->setText(value);
            }
            // A link shows the id of what it leads to once it arrives.
            const QList<ResourceLinkButton*> links = inspector->findChildren<ResourceLinkButton*>();
            for (ResourceLinkButton* link : links) link->setText(QStringLiteral("link-%1").arg(++n));
            test::drainAsync();
            for (QLabel* label : values) {
                const QString text = label->text().trimmed();
                if (nameOf(label) != text)
                    misheard << QStringLiteral("%1 \"%2\" heard as \"%3\"").arg(label->objectName(), text, nameOf(label));
            }
            for (ResourceLinkButton* link : links) {
                if (nameOf(link) != link->text())
                    misheard << QStringLiteral("link %1 \"%2\" heard as \"%3\"").arg(link->objectName(), link->text(), nameOf(link));
            }
        }
        EXPECT_EQ(misheard.join("; ").toStdString(), "");
    });
}

// A link is a link to a screen reader, named by the text it shows however it came by it: made
// with it, set when the resource arrived (after the inspector's fields were named by their
// captions), or replaced (a security group's id by its name, the id then its second line).
TEST(SheetsAndInspectors, ALinkIsHeardAsTheTextItShowsWheneverThatChanges) {
    test::PlatformAccessibility accessibility;
    struct Case {
        const char* what;
        QString made, shown, subtitle, name, description;
    };
    const Case cases[] = {
        {"made with its id", "vol-0abc", "", "", "vol-0abc", ""},
        {"its id set once it arrived", "", "vol-0abc", "", "vol-0abc", ""},
        {"its id replaced by a name", "sg-0abc", "web", "sg-0abc", "web", "sg-0abc"},
        {"no id yet", "", "", "", "Volume ID", ""},
        {"made with a name holding \"&\"", "R&D", "", "", "R&D", ""},
        {"its id replaced by a name holding \"&\"", "sg-0abc", "web & db", "sg-0abc", "web & db", "sg-0abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget inspector;
        auto* column = new QVBoxLayout(&inspector);
        auto* link = new ResourceLinkButton(c.made);
        column->addWidget(propertyBlock(QStringLiteral("Volume ID"), link));
        keepFieldsNamed(&inspector);
        inspector.show();
        test::drainAsync();
        if (!c.shown.isEmpty()) link->setText(c.shown);
        if (!c.subtitle.isEmpty()) link->setSubtitle(c.subtitle);
        test::drainAsync();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(link);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::Link);
        EXPECT_EQ(node->text(QAccessible::Name).toStdString(), c.name.toStdString());
        EXPECT_EQ(node->text(QAccessible::Description).toStdString(), c.description.toStdString());
        ASSERT_NE(node->actionInterface(), nullptr);
        EXPECT_TRUE(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        EXPECT_TRUE(link->shortcut().isEmpty()) << "a link drawn as written takes no key: "
                                                << link->shortcut().toString().toStdString();
    }
}

// A field without a name of its own is named by its caption as the caption shows it: a label reads
// "&" as the mark of a shortcut letter only while it is another widget's buddy (a form row's label,
// whose buddy is the row's field, or the block the field stands in beside a button).
TEST(SheetsAndInspectors, AFieldIsNamedByItsCaptionAsTheCaptionShowsIt) {
    enum class Row { caption, field, block };
    struct Case {
        const char* what;
        QString caption;
        Row row;
        QString name;
    };
    const Case cases[] = {
        {"a caption above the field", "R&D notes", Row::caption, "R&D notes"},
        {"a caption ending in a colon", "a & b:", Row::caption, "a & b"},
        {"a row's label, the field's buddy", "R&&D notes", Row::field, "R&D notes"},
        {"a row's label marking a letter", "&Bucket", Row::field, "Bucket"},
        {"a row's label, the buddy of the field's block", "R&&D notes", Row::block, "R&D notes"},
        {"a row's label marking a letter, the buddy of the field's block", "&Bucket:", Row::block, "Bucket"},
        {"a row's label ending in \"&\", the buddy of the field's block", "Bucket &", Row::block, "Bucket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget sheet;
        auto* field = new QLineEdit;
        if (c.row == Row::field) {
            auto* form = new QFormLayout(&sheet);
            form->addRow(c.caption, field);
        } else if (c.row == Row::block) {
            // The label's buddy is the block: the toolkit gives the field inside it no name of its own.
            auto* block = new QWidget;
            auto* line = new QHBoxLayout(block);
            line->addWidget(field);
            line->addWidget(new QPushButton(QStringLiteral("Browse...")));
            auto* form = new QFormLayout(&sheet);
            form->addRow(c.caption, block);
        } else {
            auto* column = new QVBoxLayout(&sheet);
            column->addWidget(plainLabel(c.caption));
            column->addWidget(field);
        }
        nameUnnamedFields(&sheet);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Name).toStdString(), c.name.toStdString());
    }
}

// A field under the window's title, or below a divider, is not named by the text above: it is
// heard by its placeholder when nothing else captions it; a caption just above it still names it.
TEST(SheetsAndInspectors, AFieldIsNotNamedByTheWindowsTitleOrAcrossADivider) {
    enum class Above { title, titleInAHeader, captionThenDivider, caption };
    struct Case {
        const char* what;
        Above above;
        std::string name;
        QString placeholder = QStringLiteral("User name");
    };
    const Case cases[] = {
        {"the window's title just above", Above::title, "User name"},
        {"a header with the title, a divider, the body", Above::titleInAHeader, "User name"},
        {"a caption, then a divider", Above::captionThenDivider, "User name"},
        {"a caption just above", Above::caption, "Notes"},
        // A placeholder is shown as written, so it is heard so.
        {"a placeholder with an \"&\" under the title", Above::title, "R&D notes", QStringLiteral("R&D notes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setWindowTitle(QStringLiteral("Create User"));
        auto* column = new QVBoxLayout(&window);
        auto* field = new QLineEdit;
        field->setPlaceholderText(c.placeholder);
        switch (c.above) {
        case Above::title:
            column->addWidget(plainLabel(QStringLiteral("Create User")));
            column->addWidget(field);
            break;
        case Above::titleInAHeader: {
            auto* header = new QHBoxLayout;
            header->addWidget(plainLabel(QStringLiteral("Create User")));
            header->addStretch(1);
            column->addLayout(header);
            column->addWidget(horizontalDivider());
            auto* body = new QVBoxLayout;
            body->addLayout(new QFormLayout);
            body->addWidget(field);
            column->addLayout(body);
            break;
        }
        case Above::captionThenDivider:
            column->addWidget(plainLabel(QStringLiteral("Notes")));
            column->addWidget(horizontalDivider());
            column->addWidget(field);
            break;
        case Above::caption:
            column->addWidget(plainLabel(QStringLiteral("Notes")));
            column->addWidget(field);
            break;
        }
        nameUnnamedFields(&window);
        EXPECT_EQ(nameOf(field).toStdString(), c.name);
    }
}

}  // namespace
}  // namespace pelko
