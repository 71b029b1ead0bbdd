#pragma once
// A sales document standing in for the invoice form in the suites of its lines and payments: it
// holds one invoice's key and mode, counts what the pieces ask of it and shows one piece at a time.
#include "documents/AnfitrionVenta.h"
#include "frame/db/Literales.h"
#include "frame/ui/ModoForma.h"
#include "frame/ui/Sistema.h"

#include <QVBoxLayout>
#include <QWidget>

#include <functional>

class DocumentoPrueba final : public QWidget, public ModoForma, public AnfitrionVenta {
public:
    DocumentoPrueba() { new QVBoxLayout(this); }

    int Modo_Documento() const override { return Modo_Forma; }
    QString Tabla_Documento() const override { return QStringLiteral("FA_FACTURA"); }
    QList<QPair<QString, QString>> Llave_Documento() const override
    {
        return {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("'E01'")},
                {QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("'S1'")},
                {QStringLiteral("CODIGO_SERIE"), Convierte_Texto_SQL(serie)},
                {QStringLiteral("NUMERO_FACTURA"), Convierte_Numero_SQL(numero)}};
    }
    QString Nombre_Documento() const override { return QStringLiteral("selFAC_PRUEBA"); }
    void Presiona_Aceptar() override
    {
        ++aceptados;
        if (al_aceptar) al_aceptar();
    }
    void Actualiza_Totales() override { ++totales; }
    QString Total_Documento() const override { return total; }
    void Muestra_Tab(int pagina) override { tab = pagina; }

    void Coloca(QWidget* pieza) { layout()->addWidget(pieza); }

    QString serie = QStringLiteral("A");
    QString numero = QStringLiteral("1");
    QString total = QStringLiteral("0.00");
    int aceptados = 0;
    int totales = 0;
    int tab = -1;
    std::function<void()> al_aceptar;
};
