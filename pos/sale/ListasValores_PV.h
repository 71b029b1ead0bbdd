#pragma once
// The pick lists of the sale screen's entry fields, numbered as the list pictures beside their
// captions: 0 the seller, 1 and 2 the customer's NIT (opened from the code's side or the NIT's),
// 3 the product of a new line, 4 its unit, 5 the unit to reserve. A double click on a field, its
// caption, its description or its picture, or F4 without Shift in the field, opens its list; a
// choice is written into the field (whose own change reaction follows), and a product or unit of
// a new line presses the screen's Aceptar at once, which adds the line and saves.
#include <QObject>

#include <functional>
#include <initializer_list>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

class ListasValores_PV final : public QObject {
    Q_OBJECT
public:
    struct Campos {
        QLineEdit* CODIGO_VENDEDOR = nullptr;
        QLineEdit* NIT_CLIENTE = nullptr;
        QLineEdit* CODIGO_CLIENTE = nullptr;
        QLineEdit* PRODUCTO = nullptr;
        QLineEdit* UM = nullptr;
        QLineEdit* CODIGO_UM = nullptr;
        // The reservation's product: "code: description" entries.
        QComboBox* CODIGO_PRODUCTO = nullptr;
    };
    // acepta presses the screen's Aceptar; activa runs the screen's activation again (the lists
    // replace the shared list definitions). A list opens only while the screen's form adds or modifies.
    ListasValores_PV(QObject* padre, const Campos& campos, std::function<void()> acepta, std::function<void()> activa);

    // Nothing in query or delete mode. The unit lists need a product first.
    void CONLIS_DblClick(int numero);
    // The controls that open list n: a double click on any of them, F4 without Shift in the box.
    void Asocia(int numero, QLineEdit* caja, std::initializer_list<QWidget*> otros = {});

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Control {
        QObject* control;
        int numero;
        bool con_f4;
    };
    Campos campos_;
    std::function<void()> acepta_;
    std::function<void()> activa_;
    std::vector<Control> controles_;
};
