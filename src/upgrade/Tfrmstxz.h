#pragma once

#include "ui/FramelessDialog.h"

#include <memory>

class AppContext;
class FileDialogs;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The question bank upgrade: the user picks an upgrade file and merges it into
// the bank, or picks a question file and imports it after a preview
// (TFrmImportPreview); every outcome is told in the message dialog.
class Tfrmstxz : public FramelessDialog
{
    Q_OBJECT

public:
    Tfrmstxz(AppContext& ctx, std::unique_ptr<FileDialogs> files, QWidget* parent = nullptr);
    ~Tfrmstxz() override;

    // The status text of the progress window while a file is merged.
    static QString mergeStatus();
    // The status text of the progress window while a question file is read.
    static QString readStatus();

public Q_SLOTS:
    // The folder button: the chosen file goes into the path box; cancelling leaves it.
    void SpeedButton1Click();
    // "开始升级": merges the file named in the path box, blanks at both ends ignored, or with
    // "导入试题文件" chosen reads it as a question file and shows what it would bring.
    void fcShapeBtn1Click();
    // "关闭".
    void fcShapeBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void merge(const QString& path);
    void importFile(const QString& path);
    bool importChosen() const;

    AppContext& m_ctx;
    std::unique_ptr<FileDialogs> m_files;
    QRadioButton* m_localChoice = nullptr;
    QRadioButton* m_importChoice = nullptr;
    QLineEdit* m_pathBox = nullptr;
    QPushButton* m_folderButton = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
