#pragma once

#include "platform/dao/DataBindable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QObject>

class CClientData;
class QButtonGroup;
class QCheckBox;

namespace FormKit {
struct ControlSpec;
}

// What a Qt input bound to a field of a data control keeps: the field's
// name and whether the user changed the value since it was loaded.
class BoundField : public DataBindable {
public:
    QString DataField() const override { return m_dataField; }
    void SetDataField(const QString &field) { m_dataField = field; }
    bool DataChanged() const override { return m_changed; }
    void setDataChanged(bool changed) override { m_changed = changed; }

private:
    QString m_dataField;
    bool m_changed = false;
};

// A text box bound to a field: the text, or Null when empty. Every change
// of the text marks it changed. With CaretHome its caret goes back to the
// start as the focus moves to another control (not for a menu or another
// window).
class BoundTextBox : public QLineEdit, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    explicit BoundTextBox(QWidget *parent = nullptr);

    Variant boundValue() const override;
    void setBoundValue(const Variant &value) override;
    void SetCaretHome(bool home) { m_caretHome = home; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_caretHome = false;
};

// A list of the states ("code - name") bound to a field holding the state's
// code, Null for none. Delete or Backspace clears the choice.
class BoundStateCombo : public QComboBox, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    explicit BoundStateCombo(QWidget *parent = nullptr);

    Variant boundValue() const override;
    void setBoundValue(const Variant &value) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// An editable combo bound to a field: its text (one line, as a text box's),
// or Null when empty.
class BoundComboBox : public QComboBox, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    explicit BoundComboBox(QWidget *parent = nullptr);

    Variant boundValue() const override;
    void setBoundValue(const Variant &value) override;
};

// A combo bound to a field holding a code: each entry's code is its item
// data (an entry with -1, or none chosen, stores Null). The owner fills
// (taxpayer, spouse, joint) store "T", "S" or "J"; the state fill the
// two-letter code. Entries that come from the file are filled at load.
class BoundCodeCombo : public QComboBox, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    explicit BoundCodeCombo(QWidget *parent = nullptr);

    // Makes the entries the declaration names; owner and query fills read
    // the open file (without one they make no entries).
    void Fill(const FormKit::ControlSpec &spec, CClientData *clientData);

    Variant boundValue() const override;
    void setBoundValue(const Variant &value) override;

private:
    Variant m_pending; // the value shown before the entries were made
    bool m_owners = false;
    bool m_states = false;
    bool m_textCodes = false; // the entries' codes are texts
};

// Option buttons, one per entry, bound to a field holding the chosen
// entry's code (Null when none is chosen).
class BoundOptions : public QWidget, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    BoundOptions(const QStringList &captions, const QList<int> &codes, QWidget *parent = nullptr);

    Variant boundValue() const override;
    void setBoundValue(const Variant &value) override;

private:
    QButtonGroup *m_group;
};

// A check box that keeps a Yes/No or 0/1 field of a row: checked stores 1
// (True in a Yes/No field), unchecked 0; a value other than 0 or Null
// checks it. Clicking the box marks the value changed.
class BoundCheckFlag : public QObject, public BoundField {
    Q_OBJECT

public:
    BoundCheckFlag(QCheckBox *box, QObject *parent = nullptr);

    Variant boundValue() const override;
    void setBoundValue(const Variant &value) override;

private:
    QCheckBox *m_box;
    bool m_loading = false;
};

// Check boxes that keep one field of a row as a code: checking a box writes
// its code (a null code writes Null) and unchecks the others; unchecking the
// checked box writes Null. The row's value checks the first box whose code
// matches it (blanks around either ignored) and stays as it is until the
// user checks or unchecks a box.
class BoundCheckCodes : public QObject, public BoundField {
    Q_OBJECT

public:
    explicit BoundCheckCodes(QObject *parent = nullptr);

    void Add(QCheckBox *box, const QString &code);
    QList<QCheckBox *> Boxes() const;

    Variant boundValue() const override;
    void setBoundValue(const Variant &value) override;

private:
    void Toggled(QCheckBox *box, bool checked);

    struct Member {
        QCheckBox *box;
        QString code;
    };
    QList<Member> m_members;
    Variant m_value = Variant::null();
    bool m_loading = false;
};
