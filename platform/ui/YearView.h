#pragma once

#include <QDate>
#include <QWidget>

// A painted view of one whole year: twelve small month calendars, the day
// of Date marked. Caption is the text over the months (the year, as its
// owner sets it).
class YearView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QDate Date READ Date WRITE SetDate NOTIFY DateChanged)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit YearView(QWidget *parent = nullptr);

    QDate Date() const { return m_date; }
    void SetDate(const QDate &date);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);

    QSize sizeHint() const override;

signals:
    void DateChanged(const QDate &date);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void PaintMonth(class QPainter &painter, const QRect &area, int month) const;

    QDate m_date = QDate::currentDate();
    QString m_caption;
};
