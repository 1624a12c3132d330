// The key pair screen end to end against moto: an ED25519 and an RSA pair created through the
// sheet, each handing out its private key once, and a real ssh-ed25519 public key imported; all
// three listed after the loads that follow. (moto deletes key pairs by name only; deleting by id
// is tested against AWS's recorded answer.)

#include "Pelko/viewmodels/ec2/KeyPairViewModel.h"
#include "Pelko/views/ec2/KPCreateFormView.h"
#include "Pelko/views/ec2/KPImportFormView.h"
#include "Pelko/views/ec2/KeyPairListView.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <map>

namespace pelko {
namespace {

using test::waitUntil;

class KeyPairListViewMoto : public test::EC2ScreenMotoTest {
protected:
    KeyPairListViewMoto() : EC2ScreenMotoTest("eu-south-2") {}
};

TEST_F(KeyPairListViewMoto, PairsAreCreatedWithTheirKeysAndAPublicKeyIsImported) {
    auto app = makeApp();
    ASSERT_TRUE(app->selectedProfile().has_value()) << "the moto profile";
    KeyPairListView view(*app);
    view.resize(1200, 800);
    view.show();
    KeyPairViewModel* vm = view.viewModel();
    const auto settled = [&] { return !vm->isLoading() && !vm->isPerformingAction(); };
    ASSERT_TRUE(waitUntil(settled, 20000));
    const size_t before = vm->keyPairs().size();

    struct Created {
        const char* name;
        int typeIndex;
        const char* type;
    };
    for (const Created& c : {Created{"pelko-ui-ed", 0, "ed25519"}, Created{"pelko-ui-rsa", 1, "rsa"}}) {
        SCOPED_TRACE(c.name);
        view.openCreate();
        QPointer<KPCreateFormView> sheet = view.createSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->nameField()->setText(c.name);
        sheet->typePicker()->setCurrentIndex(c.typeIndex);
        sheet->defaultButton()->click();
        ASSERT_TRUE(waitUntil([&] { return sheet->isShowingKey() || sheet->errorText().has_value(); }, 20000));
        ASSERT_FALSE(sheet->errorText().has_value()) << sheet->errorText()->toStdString();
        EXPECT_TRUE(sheet->keyText()->toPlainText().contains("PRIVATE KEY"));
        sheet->cancelButton()->click();
    }

    view.openImport();
    QPointer<KPImportFormView> importer = view.importSheet();
    ASSERT_NE(importer, nullptr);
    importer->nameField()->setText("pelko-ui-imported");
    importer->keyEditor()->setPlainText(
        "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIMP1KaAiwsdxe1HhliEL0O0gBhhiGwLKIztJN/iUylrS pelko-ui\n");
    importer->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return importer.isNull() || !importer->isVisible() || importer->errorText(); }, 20000));
    ASSERT_TRUE(importer.isNull() || !importer->errorText().has_value()) << importer->errorText()->toStdString();

    ASSERT_TRUE(waitUntil([&] { return settled() && vm->keyPairs().size() == before + 3; }, 20000));
    std::map<std::string, std::string> types;
    for (const KeyPair& pair : vm->keyPairs()) types[pair.keyName] = pair.keyType;
    EXPECT_EQ(types["pelko-ui-ed"], "ed25519");
    EXPECT_EQ(types["pelko-ui-rsa"], "rsa");
    EXPECT_EQ(types.count("pelko-ui-imported"), 1u);
}

}  // namespace
}  // namespace pelko
