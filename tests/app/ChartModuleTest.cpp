/*
 * Tests ChartModule::load. The module at the default path must give a factory whose window has the
 * class Tfrmchart. A missing file, a text file named like a library, and a library without the
 * factory must each return a null factory and an error naming the path and asking for
 * reinstallation.
 */
#include "TestContext.h"

#include "app/ChartModule.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ChartModule, TheProgramsModuleMakesTheChartWindow)
{
    TestContext t;
    AppContext& ctx = t.open();
    QString error;
    const ChartModule::Factory create = ChartModule::load(ChartModule::defaultPath(), &error);
    ASSERT_NE(create, nullptr) << error.toStdString();
    // The window is created with the open context and no parent; the unique_ptr deletes it.
    const std::unique_ptr<QDialog> window(create(&ctx, nullptr));
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->metaObject()->className(), "Tfrmchart");
}

TEST(ChartModule, AMissingOrForeignModuleIsRefusedWithAReadableMessage)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"velmarin_chart_module.so"_s);
    const QString notAnElfFile = dir.filePath(u"text.so"_s);
    // The file gets a library name but plain text content, so the loader has to reject it on its
    // content.
    QFile text(notAnElfFile);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a module");
    text.close();
    // The C library loads but has no window factory.
    for (const QString& path : {missing, notAnElfFile, u"libc.so.6"_s}) {
        QString error;
        EXPECT_EQ(ChartModule::load(path, &error), nullptr) << path.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(u"请重新安装本程序"_s)) << error.toStdString();
    }
}

} // namespace
