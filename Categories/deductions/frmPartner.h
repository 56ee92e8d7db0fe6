#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"

#include <QList>

class QLabel;
class QScrollBar;

// The K-1 form of partnerships ("P") or S corporations ("S"): one list item
// per K-1 of that kind, a new one numbered after the highest K-1 of the
// file; a K-1 from the accountant cannot be removed. The K-1 lines stand in
// a picture that scrolls behind a window of its own, and an amount box
// taking the focus scrolls itself into view.
class frmPartner : public FormKit::DeclaredDetailForm {
    Q_OBJECT
    Q_PROPERTY(QString EntityType READ EntityType)

public:
    explicit frmPartner(const QString &entityType, QWidget *parent = nullptr);

    QString EntityType() const { return m_entityType; }

    // The K-1 lines' picture, the view it shows through, and the scroll bar.
    QWidget *Picture() const { return m_picture; }
    QWidget *LinesWindow() const { return m_window; }
    QScrollBar *ScrollBar() const { return m_bar; }
    // The picture's top and height in twips, and pixels per twip.
    int PictureTop() const { return m_top; }
    int PictureHeight() const { return m_height; }
    double PixelsPerTwip() const { return m_scale; }

protected:
    void Load() override;
    void ItemShown(FormKit::RepeatedList &list) override;
    void ItemAdded(FormKit::RepeatedList &list) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLines();
    void MovePicture(int top);
    void ScrollFieldIntoView(int box);
    void ResetScroll();
    bool ConfirmShelterNumberGoes();

    QString m_entityType;
    QWidget *m_window = nullptr;
    QWidget *m_picture = nullptr;
    QScrollBar *m_bar = nullptr;
    QList<QWidget *> m_boxes; // by index of the control array; null where the kind has no line
    QList<int> m_boxTops;     // twips
    int m_top = 0;
    int m_height = 0;
    double m_scale = 1.0 / 15;
};

// Supplies the K-1 form under the names the Investments form opens it by.
void SupplyPartnerForms();
