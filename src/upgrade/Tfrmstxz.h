#pragma once

#include "ui/FramelessDialog.h"

#include <memory>

class AppContext;
class FileDialogs;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The question bank upgrade: the user picks an upgrade file and merges it into
// the bank; every outcome is told in the message dialog.
class Tfrmstxz : public FramelessDialog
{
    Q_OBJECT

public:
    Tfrmstxz(AppContext& ctx, std::unique_ptr<FileDialogs> files, QWidget* parent = nullptr);
    ~Tfrmstxz() override;

    // The status text of the progress window while a file is merged.
    static QString mergeStatus();

public Q_SLOTS:
    // The folder button: the chosen file goes into the path box; cancelling leaves it.
    void SpeedButton1Click();
    // "开始升级": merges the file named in the path box, blanks at both ends ignored.
    void fcShapeBtn1Click();
    // "关闭".
    void fcShapeBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void merge(const QString& path);

    AppContext& m_ctx;
    std::unique_ptr<FileDialogs> m_files;
    QRadioButton* m_localChoice = nullptr;
    QLineEdit* m_pathBox = nullptr;
    QPushButton* m_folderButton = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
