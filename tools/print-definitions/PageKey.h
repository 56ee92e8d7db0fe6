#pragma once

#include <QHashFunctions>
#include <QString>

#include <memory>

// A page's key, written as its print form's name: a form's panel
// ("frmRealEst.3"), sheet or button ("frmRealEst.RentIncome"), or a page a
// declaration names ("State.35"); the page of a grid's rows' details
// (".Details"); the page printed for the owners of one kind alone ("#1");
// the page printed for the items of an opener's list ("@frmRealEst.3").
// Keys are equal where their names are, letter case ignored.
class PageKey {
public:
    PageKey() = default;
    PageKey(const QString &form, const QString &part) : m_form(form), m_part(part) {}
    static PageKey Panel(const QString &form, int panel) { return PageKey(form, QString::number(panel)); }
    // A page named in a declaration or a hand-written source: the form up to its first '.'.
    static PageKey Named(const QString &name);

    const QString &Form() const { return m_form; }
    const QString &Part() const { return m_part; }
    // The page of the list whose items it prints for; null when none.
    const PageKey *Opener() const { return m_opener.get(); }
    bool IsNull() const { return m_form.isEmpty() && m_part.isEmpty(); }

    PageKey Details() const;
    PageKey OfKind(int ownerKind) const;
    PageKey PrintedFor(const PageKey &opener) const;

    QString Text() const;

    friend bool operator==(const PageKey &a, const PageKey &b);
    friend size_t qHash(const PageKey &key, size_t seed);

private:
    QString m_form, m_part;
    bool m_details = false;
    int m_ownerKind = 0;
    std::shared_ptr<const PageKey> m_opener;
};
