#pragma once
// Typing into an entry as a user does: focus, select what is there, then type over it (an
// empty text deletes it).

#include <QLineEdit>
#include <QString>
#include <QTest>

inline void type_into(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
}
