#pragma once
// The fixture of the till's sale screen's suites: the demo store with a second, manual series,
// six stored transactions (orders, invoices, an annulled invoice), the store user's rights and
// the screen's settings cleared before each test.
#include "frame/db/OpcionesPV.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/sale/selPV_FACTURA.h"
#include "pos/tests/PruebaCatalogoTienda.h"

#include <QAction>
#include <QTabWidget>

inline const QString Seccion_Pantalla = QStringLiteral(" Facturas (selPV_FACTURA)");

// A header stored as the database keeps it: secuencia, estado, serie and numero (Null for an
// order), the date's offset from today, the seller.
inline QString Encabezado(int secuencia, const char* estado, const char* serie, int numero, int dias, const char* vendedor)
{
    return QStringLiteral("INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE,"
                          " NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, CODIGO_VENDEDOR,"
                          " CODIGO_MONEDA, PORCENTAJE_IVA) VALUES ('01', '01', %1, 'CAJA1', %2, %3, current_date + %4, '%5', '1234567-8',"
                          " 1, 'Distribuidora La Esperanza, S.A.', '%6', 'GTQ', 12);")
        .arg(secuencia)
        .arg(serie ? QStringLiteral("'%1'").arg(QLatin1String(serie)) : QStringLiteral("NULL"))
        .arg(numero > 0 ? QString::number(numero) : QStringLiteral("NULL"))
        .arg(dias)
        .arg(QLatin1String(estado), QLatin1String(vendedor));
}

class PantallaVentaPV : public PruebaCatalogoTienda<selPV_FACTURA> {
protected:
    static void SetUpTestSuite()
    {
        PruebaCatalogoTienda<selPV_FACTURA>::SetUpTestSuite();
        // A second series of the branch, numbered by hand at a second till.
        bd->Ejecuta(QStringLiteral("INSERT INTO PV_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO,"
                                   " FORMATO_FA) VALUES ('01', '01', 'B', 'Facturas manuales', 'M', 'Factura_Tienda');"
                                   "INSERT INTO PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA,"
                                   " CODIGO_SERIE, NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('01', '01', 'CAJAM', 'A', 'B', 'OTRA',"
                                   " 'Caja manual');"));
    }
    void SetUp() override
    {
        PruebaCatalogoTienda<selPV_FACTURA>::SetUp();
        ventana.punto_venta = QStringLiteral("CAJA1");
        Borra_Configuracion(Seccion_Pantalla);
        Guarda_Opcion_PV(Opcion_PV::RIF, false);
        Guarda_Opcion_PV(Opcion_PV::HFF, false);
        Derechos(1, 1);
        // 1 an order of today, 2 and 3 an invoice and an annulled invoice of series A, 4 an invoice
        // of series B, 5 an order of yesterday, 6 an order whose seller the store lacks.
        Ejecuta(QStringLiteral("DELETE FROM PV_FACTURA_RESERVA; DELETE FROM PV_FACTURA_DEVOLUCION; DELETE FROM PV_FACTURA_OBS;"
                               " DELETE FROM PV_FACTURA_DESCUENTO; DELETE FROM PV_FACTURA_DET; DELETE FROM PV_FACTURA_ENC;")
                + Encabezado(1, "P", nullptr, 0, 0, "V01") + Encabezado(2, "F", "A", 5, 0, "V02") + Encabezado(3, "X", "A", 6, 0, "V01")
                + Encabezado(4, "F", "B", 1, 0, "V01") + Encabezado(5, "P", nullptr, 0, -1, "V01") + Encabezado(6, "P", nullptr, 0, 0, "V99"));
    }
    void Derechos(int pedidos, int facturas)
    {
        Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET PERMITE_PED = %1, PERMITE_FAC = %2 WHERE USUARIO = '%3'")
                    .arg(pedidos)
                    .arg(facturas)
                    .arg(bd->Usuario()));
    }
    QAction* Tecla(const char* clave) { return Boton_Barra(forma->Opciones, QLatin1String(clave)); }
    void Pulsa(Qt::Key tecla) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : forma.data(), tecla); }
    int Pestana() const { return forma->FAC_FACTURA_PV->currentIndex(); }
};
