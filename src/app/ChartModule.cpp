/*
 * Loads the chart module as a shared library with dlopen and returns its velmarin_create_chart
 * entry as a Factory, or returns nullptr and writes a message to error.
 */
#include "ChartModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

using namespace Qt::Literals::StringLiterals;

QString ChartModule::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"modules/"_s + FileName);
}

ChartModule::Factory ChartModule::load(const QString& path, QString* error)
{
    // RTLD_NOW resolves every symbol at load time, so a module with unresolved symbols fails here
    // rather than on first use.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *error = u"无法加载统计图模块 %1：%2\n请重新安装本程序。"_s.arg(QDir::toNativeSeparators(path),
                                                                        QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    auto factory = reinterpret_cast<Factory>(dlsym(handle, "velmarin_create_chart"));
    // The handle is closed only when the symbol is missing; on success it stays open so the
    // factory remains callable.
    if (!factory) {
        dlclose(handle);
        *error =
            u"统计图模块 %1 不是本程序的模块。\n请重新安装本程序。"_s.arg(QDir::toNativeSeparators(path));
    }
    return factory;
}
