#pragma once
// Base of the suites of the invoice form: a user with the operator's, authoriser's and printing
// rights, sellers V1 and V2, company E01 working in branch S1 with the invoicing series A
// (standard template, numbers 1 to 500 authorised) and B (no template) and the inactive C, VAT 12 %,
// a work month of March 2026 with three days' slack, the currencies GTQ (base), USD (the dollar,
// 8) and EUR (9), the terms CON (cash), C30 and C60, and the clients 1 Ana (local, GTQ, one
// identity), 2 Beto (abroad, USD, pays with cheques, no identity), 3 Carla (two identities) and
// 4 Diego (seller V2 assigned); discount devices TARJ-2 (Beto's card, 10 %), HUE-3 (Carla's
// fingerprint, 4 %) and VIEJA-1 (Ana's card, not active). Each test starts without invoices.
#include "frame/Dialogos.h"
#include "frame/Listas.h"
#include "frame/Login.h"
#include "frame/Sistema.h"
#include "sales/selFAC_FACTURA.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/PruebaCatalogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

class PruebaFactura : public PruebaCatalogo<selFAC_FACTURA> {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP) "
            "VALUES ('%1', 'Prueba', 'Facturas', 1, 1, 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Central'), "
            "('E01', 'S2', 'Norte');"
            "INSERT INTO GN_PARAMETRO VALUES ('E01', 'GTQ', 'USD');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) VALUES "
            "('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E01', 'USD', 'Dólar', '$', 8), ('E01', 'EUR', 'Euro', 'E', 9);"
            "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO) "
            "VALUES ('E01', 'IVA', 'Impuesto al valor agregado', 12);"
            "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, MES_TRABAJO, ANIO_TRABAJO, "
            "HOLGURA_TRABAJO, INFORMACION_CONTABLE, COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, "
            "PORCENTAJE_OPCIONAL, DATOS_TC_OPCIONAL) VALUES ('E01', 'IVA', 'A', 3, 2026, 3, 'N', 'A', 'O', 0, 'N', 'S');"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) VALUES "
            "('E01', 'CON', 'Contado', 0), ('E01', 'C30', 'Crédito 30 días', 30), ('E01', 'C60', 'Crédito 60 días', 60);"
            "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL) VALUES "
            "('E01', 'NP1', 'Detalle', 1), ('E01', 'NP2', 'Mayoreo', 2);"
            "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, DIRECCION_CLIENTE, FECHA_INICIO_RELACION, "
            "LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, "
            "CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES "
            "('E01', 1, 'Ana', 'Calle 1', DATE '2020-01-01', 0, 'N', 'S', 'L', 'I', 5, 'CL', 'GTQ', 'NP1', 'CON', 'N'), "
            "('E01', 2, 'Beto', 'Avenida 2', DATE '2020-01-01', 0, 'N', 'S', 'E', 'E', 0, 'CL', 'USD', 'NP2', 'C30', 'S'), "
            "('E01', 3, 'Carla', 'Plaza 3', DATE '2020-01-01', 0, 'N', 'S', 'L', 'I', 2.5, 'CL', 'GTQ', 'NP1', 'CON', 'N'), "
            "('E01', 4, 'Diego', 'Ruta 4', DATE '2020-01-01', 0, 'N', 'S', 'L', 'I', 0, 'CL', 'EUR', 'NP1', 'C60', 'N');"
            "INSERT INTO GN_CLIENTE_NIT VALUES ('E01', 1, '111-1', NULL, NULL), ('E01', 3, '333-1', 'Carla S.A.', 'Zona 1'), "
            "('E01', 3, '333-2', 'Carla Tienda', NULL);"
            "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, USUARIO) VALUES "
            "('E01', 'V1', 'Vendedor uno', NULL), ('E01', 'V2', 'Vendedor dos', NULL);"
            "INSERT INTO GN_CLIENTE_VENDEDOR VALUES ('E01', 4, 'V2');"
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, "
            "FORMATO_FA, ESTADO_SERIE) VALUES ('E01', 'S1', 'A', 'Serie A', 'M', 'S', 'Factura_Estandar', 'A'), "
            "('E01', 'S1', 'B', 'Serie B', 'M', 'S', NULL, 'A'), ('E01', 'S1', 'C', 'Vieja', 'M', 'S', NULL, 'I'), "
            "('E01', 'S2', 'N', 'Norte', 'M', 'S', NULL, 'A');"
            "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
            "NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES ('E01', 'S1', 'A', 1, 1, 500, 'AUT-2026-1', 'A');"
            "INSERT INTO GN_CLIENTE_DESCUENTO VALUES ('E01', 2, 'TARJ-2', 'B', NULL, NULL, 10, 'A'), "
            "('E01', 3, 'HUE-3', 'H', 'D', 'I', 4, 'A'), ('E01', 1, 'VIEJA-1', 'B', NULL, NULL, 7, 'P');"
            "INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO) VALUES ('E01', 'BI', 'Banco uno');"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) VALUES "
            "('E01', 'ANFAC', 'ERR', 'Error de digitación');")
                        .arg(bd->Usuario()));
        // What posting takes the goods from: product P1 with 50 units at location A of B1, the
        // branch's warehouse for invoicing, priced 100 a unit at level NP1 in GTQ; exits of type SF,
        // annulments' entries EF.
        bd->Ejecuta(Datos_Clasificacion_E01() + QStringLiteral(
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, CANT_BASE_DE_PRECIO, "
            "DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF) "
            "VALUES ('E01', 'S', 'N', 'N', 'N', 'N', 'N', 'I');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E01', 'TP', 'Tipo');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, "
            "CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES ('E01', 'P1', 'Camisa', 'TP', 'NO', 'FA', 'SA', 'MA');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P1', 'UN', 'Unidad', 1);"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E01', 'P1', 'UN', 'FACT');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'SF', 'Salida por factura', 'S', 'A'), ('E01', 'EF', 'Anulación', 'E', 'A');"
            "UPDATE FA_PARAMETRO SET TMOV_SAL_FACT = 'SF', TMOV_ENT_ANUL_FACT = 'EF';"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, BODEGA_PARA_FACTURAR) VALUES "
            "('E01', 'B1', 'Sala de ventas', 'S');"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('E01', 'B1', 'A', 'Pasillo');"
            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
            "VALUES ('E01', 'B1', 'A', 'P1', 50);"
            "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) VALUES ('E01', 'B1', 'P1', 50);"
            "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) VALUES ('E01', 'P1', 50);"
            "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN) "
            "VALUES ('E01', 'L1', 'Vigente', DATE '2026-01-01', 'N', 'V');"
            "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E01', 'L1', 'S1');"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P1', 'UN', 'NP1', 100);"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        ventana.sucursal = QStringLiteral("S1");
        Forma_Principal = &ventana;
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        Borra_Configuracion(QStringLiteral(" Facturas (selFAC_FACTURA)"));
        Borra_Configuracion(QStringLiteral("selFAC_FACTURA"));
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM FA_FACTURA_CHEQUE; DELETE FROM FA_FACTURA_TC; DELETE FROM FA_FACTURA_OTROS; DELETE FROM FA_FACTURA_DET;"
            "DELETE FROM FA_FACTURA_NIT; DELETE FROM FA_FACTURA_OBS; DELETE FROM FA_FACTURA_DESCUENTO; DELETE FROM FA_PEDIDO_FACTURA;"
            "DELETE FROM FA_FACTURA_ENC;"
            "DELETE FROM IN_MOVIMIENTO_REFERENCIA; DELETE FROM IN_MOVIMIENTO_DET; DELETE FROM IN_MOVIMIENTO_ENC;"
            "DELETE FROM IN_CORRELATIVO_MOVIMIENTO; UPDATE IN_UBICACION_PRODUCTO SET DISPONIBLE_UP = 50;"
            "UPDATE IN_BODEGA_PRODUCTO SET DISPONIBLE_BP = 50; UPDATE IN_PRODUCTO_EXISTENCIA SET DISPONIBLE_PRODUCTO = 50;"
            "UPDATE GN_SERIE_CORRELATIVO SET NUMERO_ACT = NULL;"
            "UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_IMP = 1;"
            "UPDATE FA_PARAMETRO SET INFORMACION_CONTABLE = 'N', IMPUESTO_IVA = 'IVA';"
            "UPDATE GN_IMPUESTO SET PORCENTAJE_IMPUESTO = 12;"));
        qputenv("KVL_IMPRESORA_PDF", carpeta.filePath(QStringLiteral("impreso.pdf")).toUtf8());
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    }
    void TearDown() override
    {
        PruebaCatalogo<selFAC_FACTURA>::TearDown();
        qunsetenv("KVL_IMPRESORA_PDF");
        Ruta_Reportes.clear();
    }

    QLineEdit* Caja(const char* nombre) { return Campo<QLineEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return Campo<QComboBox>(nombre); }
    QCheckBox* Casilla(const char* nombre) { return Campo<QCheckBox>(nombre); }
    QLabel* Etiqueta(const char* nombre) { return Campo<QLabel>(nombre); }
    QString Modo() { return forma->Mantenimiento->title(); }
    void Acepta() { forma->Botones_ButtonClick(QStringLiteral("Aceptar")); }
    void Opcion(const char* clave) { forma->Opciones_ButtonClick(QLatin1String(clave)); }
    QAction* Boton(const char* clave) { return forma->Opciones->findChild<QAction*>(QLatin1String(clave)); }
    // The code of a combo's chosen item, "" for none.
    QString Elegido(const char* combo)
    {
        QComboBox* c = Lista(combo);
        return c->currentIndex() < 0 ? QString() : c->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
    }
    // Chooses an item from the open list, as the user does with the mouse.
    void Escoge(const char* combo, const char* codigo)
    {
        QComboBox* c = Lista(combo);
        c->showPopup();
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).section(QLatin1Char(':'), 0, 0).trimmed() == QLatin1String(codigo)) c->setCurrentIndex(i);
        c->hidePopup();
    }
    // The list's invoices: number and state letter.
    QString Facturas_Lista()
    {
        QStringList r;
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i)
            r << forma->Registros->Item(i)->text(0).trimmed() + QLatin1Char('=')
                    + ListaRegistros::Celda(forma->Registros->Item(i), 5 + forma->Usa_Contabilidad).left(1);
        return r.join(QLatin1Char(' '));
    }
    // An invoice stored as another user or a store would leave it.
    void Factura(int numero, const char* estado = "P", const char* fecha = "2026-03-10", int cliente = 1,
                 const char* usuario = nullptr, const char* serie = "A")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, "
                                   "FECHA_FACTURA, ESTADO_FACTURA, USUARIO_CREACION, CODIGO_CLIENTE, CODIGO_CONDICION, "
                                   "CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, PORCENTAJE_IVA, DESCUENTO_CLIENTE, "
                                   "DESCUENTO_TRANSACCION) "
                                   "SELECT 'E01', 'S1', '%6', %1, DATE '%2', '%3', '%4', c.CODIGO_CLIENTE, c.CODIGO_CONDICION, "
                                   "c.CODIGO_NIVEL_PRECIO, 'V1', c.CODIGO_MONEDA, 12, c.DESCUENTO_CLIENTE, c.DESCUENTO_CLIENTE "
                                   "FROM GN_CLIENTE c WHERE c.CODIGO_CLIENTE = %5;"
                                   "INSERT INTO FA_FACTURA_NIT SELECT 'E01', 'S1', '%6', %1, NIT_CLIENTE, 'Guardado', NULL "
                                   "FROM GN_CLIENTE_NIT WHERE CODIGO_CLIENTE = %5 LIMIT 1")
                        .arg(numero)
                        .arg(QLatin1String(fecha), QLatin1String(estado),
                             usuario ? QLatin1String(usuario) : bd->Usuario())
                        .arg(cliente)
                        .arg(QLatin1String(serie)));
    }
    // A stored line of the invoice: units of P1.
    void Linea(int numero, int unidades = 1)
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, "
                                   "CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST) "
                                   "VALUES ('E01', 'S1', 'A', %1, 'P1', 'UN', 1, %2, %2)")
                        .arg(numero)
                        .arg(unidades));
    }
    // Stored headers of series A: number:state:client:seller.
    QString Encabezados()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(NUMERO_FACTURA || ':' || ESTADO_FACTURA || ':' || CODIGO_CLIENTE || ':' || "
            "coalesce(rtrim(CODIGO_VENDEDOR), ''), ' ' ORDER BY NUMERO_FACTURA), '') FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'A'"));
    }
    // Shows the invoice of that number (as a click on its row).
    void Muestra(int numero)
    {
        Selecciona_Item(forma->Registros, QString::number(numero), 0, true, QString());
        forma->Registros_ItemClick(forma->Registros->Seleccionado());
    }
    QTabWidget* Pestanas() { return forma->Pestanas; }

    QTemporaryDir carpeta;
};
