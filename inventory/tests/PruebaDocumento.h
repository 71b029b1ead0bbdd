#pragma once
// The hands the suites of a stock document share: its controls by name, its Aceptar and toolbar
// options, a key chosen by its code, and a document of the list shown as a click on its row.
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "tests/support/PruebaCatalogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

template <typename Forma>
class PruebaDocumento : public PruebaCatalogo<Forma> {
protected:
    template <typename T> T* Control(const char* nombre) { return this->template Campo<T>(nombre); }
    QLineEdit* Caja(const char* nombre) { return Control<QLineEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return Control<QComboBox>(nombre); }
    QCheckBox* Casilla(const char* nombre) { return Control<QCheckBox>(nombre); }
    Grid* Detalle() { return Control<Grid>("DETALLE"); }
    QString Modo() { return this->forma->Mantenimiento->title(); }
    void Acepta() { this->forma->Botones_ButtonClick(QStringLiteral("Aceptar")); }
    void Opcion(const char* clave) { this->forma->Opciones_ButtonClick(QLatin1String(clave)); }
    void Elige(const char* combo, const char* codigo)
    {
        QComboBox* c = Lista(combo);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).section(QLatin1Char(':'), 0, 0) == QLatin1String(codigo)) c->setCurrentIndex(i);
    }
    // The product, unit and quantity typed into the entry fields; empty texts are left as they are.
    void Entrada(const char* producto, const char* unidad, const char* cantidad)
    {
        if (*producto) Caja("PRODUCTO")->setText(QLatin1String(producto));
        if (*unidad) Caja("UM")->setText(QLatin1String(unidad));
        if (*cantidad) Caja("CANTIDAD")->setText(QLatin1String(cantidad));
    }
    // The list's documents: number and state letter, " " between them.
    QString Documentos_Lista()
    {
        QStringList r;
        ListaRegistros* lista = this->forma->Registros;
        for (int i = 1; i <= lista->Total_Filas(); ++i)
            r << lista->Item(i)->text(0).trimmed() + QLatin1Char('=')
                    + ListaRegistros::Celda(lista->Item(i), 4 + this->forma->Desfase_Contable).left(1);
        return r.join(QLatin1Char(' '));
    }
    // Shows the document of that number (as a click on its row).
    void Muestra(int numero)
    {
        Selecciona_Item(this->forma->Registros, QString::number(numero), 0, true, QString());
        this->forma->Registros_ItemClick(this->forma->Registros->Seleccionado());
    }
};
