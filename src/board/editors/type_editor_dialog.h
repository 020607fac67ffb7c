#pragma once

#include "board/editors/entry_list_editor.h"
#include "group/held_file.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class TypePalette;
class TypicalSchedules;

// "タイプ別色情報の編集" and "定型スケジュールの編集": one dialog for the
// named colours of a type file and the texts of a typical-schedule file.
// The file edited is held against other writers for as long as it is the
// target, so two people cannot overwrite each other's lists; "変更をファイル
// に反映" rewrites it in place and the dialog stays open.
class TypeEditorDialog : public QDialog {
    Q_OBJECT
public:
    using Kind = EntryListEditor::Kind;
    // Called after each successful write with the file's path.
    using Saved = std::function<void(const std::string &path)>;

    // loadedFile: the file the program reads now (shown for reference);
    // target: the file to edit.
    TypeEditorDialog(
        Kind kind, const std::string &loadedFile, const std::string &target, QWidget *parent = nullptr);

    void setSaved(Saved saved) { m_saved = std::move(saved); }

    // Edits another file. Unsaved changes are given up only after message
    // 57414; a file that cannot be held leaves the current one in place.
    bool openTarget(const std::string &path);
    // Writes the list to the held file; false (message 7 shown) on failure.
    bool save();

    const EntryListEditor &list() const { return m_list; }
    const std::string &target() const { return m_held.path(); }
    bool isHeld() const { return m_held.isOpen(); }

    // The colour of the edit fields (COLORREF).
    uint32_t editColour() const { return m_colour; }
    void setEditColour(uint32_t colour);

    QLineEdit *textEdit() const { return m_text; }
    QListWidget *listWidget() const { return m_rows; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *upButton() const { return m_up; }
    QPushButton *downButton() const { return m_down; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *closeButton() const { return m_close; }
    QCheckBox *noPaletteBox() const { return m_noPalette; }
    QLineEdit *targetEdit() const { return m_target; }

public slots:
    // Closing with unsaved changes asks 57422 first.
    void reject() override;

private:
    // The dialog's rows, top to bottom, and what their controls do.
    QPushButton *buildFileRows(QVBoxLayout *layout, const std::string &loadedFile);
    void buildListRows(QVBoxLayout *layout, bool types);
    void buildButtonRows(QVBoxLayout *layout);
    void connectControls(QPushButton *browse);
    void chooseTarget();
    void chooseFile(bool askFirst);
    bool openWithoutAsking(const std::string &path);
    void chooseColour();
    void addEntry();
    void removeEntry();
    void moveEntry(bool up);
    void saveClicked();
    void refill();
    void updateButtons();

    EntryListEditor m_list;
    HeldFile m_held;
    Saved m_saved;
    uint32_t m_colour = 0xFFFFFF;
    bool m_refilling = false;
    QLineEdit *m_target = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_colourButton = nullptr;
    QListWidget *m_rows = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QCheckBox *m_noPalette = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_close = nullptr;
};

// Run the editor on a file (empty: the file the list was loaded from).
// When a write lands on the file the program reads, the list is reloaded
// from it; the return value says whether that happened, so views and
// pickers can be refreshed.
bool runTypeEditor(QWidget *parent, TypePalette &palette, const std::string &file = {});
bool runTypicalEditor(QWidget *parent, TypicalSchedules &typicals, const std::string &file = {});
