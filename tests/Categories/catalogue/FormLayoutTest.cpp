// Every declared form as the organizer shows it on a 1280 x 1024 screen, at
// the screen's own scale and at twice that: no caption, text or box is cut,
// and nothing overlaps. Category forms are made as the shell makes them and
// every panel is looked at; detail forms are shown as their buttons show them.
// Tab goes through each panel's controls in the order they stand.

#include "Categories/catalogue/FormCatalogue.h"
#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/catalogue/CategoryImplementations.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/catalogue/CatalogueFormsFixture.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/TabOrderFaults.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// With PELORY_FORM_SHOTS naming a folder, each form (each panel of a
// category form) is saved there as a picture to look at.
void SaveShot(QWidget *form, const QString &name)
{
    const QString folder = qEnvironmentVariable("PELORY_FORM_SHOTS");
    if (folder.isEmpty())
        return;
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    form->grab().save(QDir(folder).filePath(QStringLiteral("%1-x%2.png").arg(name, scale)));
}

// Lets every nested layout take the size its rows ask for (each level asks
// its parent in an event of its own) and what went goes, as the user sees
// the window.
void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The room a category form has in the main window, below its menu, tool bar
// and organizer tabs and above its status line.
QSize CategoryArea()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    return {screen.width() - 24, screen.height() - 170};
}

class FormLayoutTest : public CatalogueFormsFixture {
protected:
    // Every panel of the category form, each shown in turn.
    QStringList CategoryFaults(const FormKit::FormSpec &spec)
    {
        CategoryForm *loaded = registrations[spec.category]->Load();
        if (!loaded)
            return {QStringLiteral("no form is supplied")};
        QWidget *form = loaded->Widget();
        form->resize(CategoryArea());
        form->show();
        Settle();
        QStringList faults;
        auto *tabs = form->findChild<TabFolder *>(QStringLiteral("tabCategory"));
        for (int tab = 0; tabs && tab < tabs->TabCount(); ++tab) {
            tabs->SetActiveTab(tab);
            Settle();
            for (const QString &fault : LayoutFaults(form) + TabOrderFaults(form))
                faults << tabs->TabCaption(tab) + QStringLiteral(": ") + fault;
            SaveShot(form, QStringLiteral("%1-%2").arg(spec.name).arg(tab));
        }
        faults.removeDuplicates();
        registrations[spec.category]->Unload();
        return faults;
    }

    // The detail form as its button shows it, opened from its category's
    // form. A dialog it shows as it opens (a pick list) is looked at too,
    // then answered with its list's first entry.
    QStringList DetailFaults(const FormKit::FormSpec &spec)
    {
        std::unique_ptr<FormKit::DeclaredDetailForm> form = FormKit::DetailForms::Make(spec.name, nullptr);
        if (!form)
            return {QStringLiteral("no form is supplied")};
        QStringList faults;
        std::function<void()> look = [&] {
            Settle();
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()); dialog) {
                for (const QString &fault : LayoutFaults(dialog))
                    faults << dialog->objectName() + QStringLiteral(": ") + fault;
                SaveShot(dialog, spec.name + QLatin1Char('-') + dialog->objectName());
                ChooseFirstEntry(*dialog);
                QTimer::singleShot(0, look);
                return;
            }
            faults << LayoutFaults(form.get()) << TabOrderFaults(form.get());
            SaveShot(form.get(), spec.name);
            (form->CancelButton() ? form->CancelButton() : form->OkButton())->click();
        };
        QTimer::singleShot(0, look);
        form->Display();
        return faults;
    }
};

TEST_F(FormLayoutTest, EveryDeclaredFormShowsWhole)
{
    ASSERT_FALSE(FormCatalogue::AllForms().isEmpty());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    for (const FormKit::FormSpec *spec : FormCatalogue::AllForms()) {
        SCOPED_TRACE(spec->name.toStdString());
        const QStringList faults = spec->category >= 0 ? CategoryFaults(*spec) : DetailFaults(*spec);
        EXPECT_TRUE(faults.isEmpty()) << spec->name.toStdString() << " on a " << screen.width() << " x "
                                      << screen.height() << " screen:\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString();
    }
}

// The same at 200 %: the program again, with the screen scaled twice.
TEST(FormLayoutScale, EveryDeclaredFormShowsWholeAtTwiceTheScale)
{
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2"))
        GTEST_SKIP() << "this run is the scaled one";
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=FormLayoutTest.EveryDeclaredFormShowsWhole")});
    ASSERT_TRUE(run.waitForFinished(240000));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace

// A 1280 x 1024 screen at 96 dots per inch, offscreen.
int main(int argc, char **argv)
{
    const QString config = QDir::temp().filePath(QStringLiteral("form-layout-screen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 1024,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    // Under a real display (QT_QPA_PLATFORM=xcb) the display's screen is used.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    QFile::remove(config);
    return result;
}
