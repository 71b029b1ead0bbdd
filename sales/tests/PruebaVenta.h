#pragma once
// Base of the suites of the central office's sales documents (invoices, orders): a user with the
// operator's, authoriser's and printing rights, sellers V1 and V2, company E01 working in branch S1
// with the invoicing series A (standard template, numbers 1 to 500 authorised) and B (no template)
// and the inactive C, VAT 12 %, a work month of March 2026 with three days' slack, the currencies
// GTQ (base), USD (the dollar, 8) and EUR (9), the terms CON (cash), C30 and C60, and the clients
// 1 Ana (local, GTQ, one identity), 2 Beto (abroad, USD, pays with cheques, no identity), 3 Carla
// (two identities) and 4 Diego (seller V2 assigned); discount devices TARJ-2 (Beto's card, 10 %),
// HUE-3 (Carla's fingerprint, 4 %) and VIEJA-1 (Ana's card, not active); product P1 with 50 units
// at location A of B1, the branch's warehouse for invoicing, priced 100 a unit at level NP1 in GTQ;
// exits of type SF, annulments' entries EF, and the annulment reason ANFAC ERR.
#include "frame/ui/Dialogos.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/parMOTIVO.h"
#include "sales/Opciones_FA.h"
#include "sales/frmMenu.h"
#include "sales/tests/MenuPrueba.h"
#include "tests/support/CabeVentana.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanasHijas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <memory>

template <typename Forma>
class PruebaVenta : public PruebaCatalogo<Forma> {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        PruebaBD::bd->Ejecuta(QStringLiteral(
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
                        .arg(PruebaBD::bd->Usuario()));
        // What posting takes the goods from: product P1 with 50 units at location A of B1, the
        // branch's warehouse for invoicing, priced 100 a unit at level NP1 in GTQ; exits of type SF,
        // annulments' entries EF.
        PruebaBD::bd->Ejecuta(Datos_Clasificacion_E01() + QStringLiteral(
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
    // No orders, no seller working under the test's login, and the annulment reason DES of class
    // SOLVT (the requests': orders and quotations).
    static QString Sin_Pedidos()
    {
        return QStringLiteral("DELETE FROM FA_PEDIDO_CHEQUE; DELETE FROM FA_PEDIDO_TC; DELETE FROM FA_PEDIDO_OTROS;"
                              "DELETE FROM FA_PEDIDO_RESERVA; DELETE FROM FA_PEDIDO_DET; DELETE FROM FA_PEDIDO_NIT; "
                              "DELETE FROM FA_PEDIDO_DESCUENTO; DELETE FROM FA_PEDIDO_OBS; DELETE FROM FA_PEDIDO_ENC;"
                              "DELETE FROM GN_MOTIVO WHERE TIPO_MOTIVO = 'SOLVT';"
                              "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) VALUES "
                              "('E01', 'SOLVT', 'DES', 'Desistió el cliente');"
                              "UPDATE GN_VENDEDOR SET USUARIO = NULL");
    }
    // seccion: the form's caption, under which it keeps its settings.
    void Prepara(const QString& seccion)
    {
        PruebaBD::SetUp();
        this->ventana.empresa = QStringLiteral("E01");
        this->ventana.sucursal = QStringLiteral("S1");
        Forma_Principal = &this->ventana;
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        Borra_Configuracion(seccion);
        Borra_Configuracion(seccion.section(QLatin1Char('('), 1).chopped(1));
        PruebaBD::bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_IMP = 1;"
                                             "UPDATE FA_PARAMETRO SET INFORMACION_CONTABLE = 'N', IMPUESTO_IVA = 'IVA';"
                                             "UPDATE GN_IMPUESTO SET PORCENTAJE_IMPUESTO = 12;"));
        qputenv("KVL_IMPRESORA_PDF", carpeta.filePath(QStringLiteral("impreso.pdf")).toUtf8());
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    }
    void TearDown() override
    {
        PruebaCatalogo<Forma>::TearDown();
        qunsetenv("KVL_IMPRESORA_PDF");
        Ruta_Reportes.clear();
    }

    QLineEdit* Caja(const char* nombre) { return this->template Campo<QLineEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return this->template Campo<QComboBox>(nombre); }
    QCheckBox* Casilla(const char* nombre) { return this->template Campo<QCheckBox>(nombre); }
    QLabel* Etiqueta(const char* nombre) { return this->template Campo<QLabel>(nombre); }
    QString Modo() { return this->forma->Mantenimiento->title(); }
    void Acepta() { this->forma->Botones_ButtonClick(QStringLiteral("Aceptar")); }
    void Opcion(const char* clave) { this->forma->Opciones_ButtonClick(QLatin1String(clave)); }
    // A stored document's client typed anew, the user answering boton to the question every change
    // of a characteristic asks in modify mode (checked as the only dialog).
    void Cambia_Cliente_Respondiendo(const char* cliente, int boton)
    {
        this->dialogos.Responde(boton);
        Caja("CODIGO_CLIENTE")->setText(QLatin1String(cliente));
        EXPECT_EQ(this->dialogos.Toma_Textos(), QStringList({Pregunta_Cambio_Caracteristica()}));
    }
    static QString Pregunta_Cambio_Caracteristica()
    {
        return QStringLiteral("El cambio que ha realizado en las características del documento requieren que grabe la "
                              "información en éste momento. ESTA SEGURO DE PROCEDER CON EL CAMBIO?");
    }
    QAction* Boton(const char* clave) { return this->forma->Opciones->template findChild<QAction*>(QLatin1String(clave)); }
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
    // The list's documents: number and state letter.
    QString Documentos_Lista()
    {
        QStringList r;
        for (int i = 1; i <= this->forma->Registros->Total_Filas(); ++i)
            r << this->forma->Registros->Item(i)->text(0).trimmed() + QLatin1Char('=')
                    + ListaRegistros::Celda(this->forma->Registros->Item(i), 5 + this->forma->Usa_Contabilidad).left(1);
        return r.join(QLatin1Char(' '));
    }
    // Shows the document of that number (as a click on its row).
    void Muestra(int numero)
    {
        Selecciona_Item(this->forma->Registros, QString::number(numero), 0, true, QString());
        this->forma->Registros_ItemClick(this->forma->Registros->Seleccionado());
    }
    // The annulment's reason dialog, when it opens, is answered with the first reason and that remark.
    void Responde_Motivo(const QString& observacion)
    {
        this->dialogos.Guion([observacion](QDialog& d) {
            auto& motivo = static_cast<parMOTIVO&>(d);
            motivo.Registros->setCurrentItem(motivo.Registros->Item(1));
            QTest::keyClicks(motivo.OBS, observacion);
            QTest::keyClick(motivo.OBS, Qt::Key_Return);
        });
    }
    QTabWidget* Pestanas() { return this->forma->Pestanas; }
    // The items of a combo, the list's column titles, the tabs' captions and the option bar's keys.
    QStringList Elementos(const char* combo)
    {
        QStringList r;
        for (int i = 0; i < Lista(combo)->count(); ++i) r << Lista(combo)->itemText(i);
        return r;
    }
    QStringList Titulos_Lista()
    {
        QStringList r;
        for (int i = 0; i < this->forma->Registros->columnCount(); ++i) r << this->forma->Registros->headerItem()->text(i);
        return r;
    }
    QStringList Titulos_Pestanas()
    {
        QStringList r;
        for (int i = 0; i < Pestanas()->count(); ++i) r << Pestanas()->tabText(i);
        return r;
    }
    QStringList Claves_Opciones()
    {
        QStringList r;
        for (QAction* a : this->forma->Opciones->actions())
            if (!a->isSeparator()) r << Clave_Boton(a);
        return r;
    }
    // The control a caption names, among those of the container.
    template <typename T = QLineEdit> T* Por_Leyenda(QWidget* dentro, const QString& leyenda)
    {
        for (QLabel* l : dentro->findChildren<QLabel*>())
            if (l->text().trimmed() == leyenda.trimmed() && qobject_cast<T*>(l->buddy())) return qobject_cast<T*>(l->buddy());
        ADD_FAILURE() << "sin control para: " << leyenda.toStdString();
        return nullptr;
    }
    QWidget* Pagina() { return this->Pestanas()->currentWidget(); }
    // Shows the tab of that caption, as a click on it.
    void Pestana(const char* titulo)
    {
        for (int i = 0; i < this->Pestanas()->count(); ++i)
            if (this->Pestanas()->tabText(i) == QString::fromUtf8(titulo)) {
                QTabBar* barra = this->Pestanas()->tabBar();
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << "sin pestaña: " << titulo;
    }
    void Escribe(QLineEdit* caja, const QString& texto)
    {
        ASSERT_NE(caja, nullptr);
        caja->setFocus();
        QApplication::processEvents();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
    // Chooses the item that starts with that code in a list reached by its caption.
    void Elige(const QString& leyenda, const QString& codigo)
    {
        QComboBox* c = Por_Leyenda<QComboBox>(Pagina(), leyenda);
        ASSERT_NE(c, nullptr);
        const int i = c->findText(codigo + QLatin1Char(':'), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << codigo.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    }
    // KVL_FA's main window, in that branch (S1 by default) and of that size, shown; the option of
    // that caption chosen in its menu opens the form of that key, which becomes the suite's form
    // (null when none opened).
    std::unique_ptr<KVL_FA::frmMenu_FA> Abre_Desde_Menu(const char* titulo, const char* clave, const char* sucursal = "S1",
                                             QSize tamano = QSize(1280, 900))
    {
        PruebaBD::bd->Ejecuta(
            QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01') ON CONFLICT DO NOTHING").arg(PruebaBD::bd->Usuario()));
        Borra_Configuracion(QStringLiteral("frmMenu"));
        Registra_Opciones_FA();
        auto menu = std::make_unique<KVL_FA::frmMenu_FA>();
        Forma_Principal = menu.get();
        menu->resize(tamano);
        menu->show();
        menu->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu.get()));
        menu->Primera_Activacion();
        menu->SUCURSAL->setCurrentIndex(menu->SUCURSAL->findText(QLatin1String(sucursal), Qt::MatchStartsWith));
        QAction* opcion = Opcion_Por_Titulo(menu.get(), titulo);
        EXPECT_NE(opcion, nullptr) << titulo;
        if (opcion) opcion->trigger();
        QApplication::processEvents();
        this->forma = qobject_cast<Forma*>(menu->Forma_Abierta(QLatin1String(clave)));
        return menu;
    }
    // KVL_FA's main window, in branch S1, opens the form of the option: inside its work area with
    // its accept bar in sight, and the branch locked while it is open.
    void Comprueba_Desde_Menu(const char* clave)
    {
        KVL_FA::frmMenu_FA* menu = Abre_Menu_FA(*PruebaBD::bd);
        menu->SUCURSAL->setCurrentIndex(menu->SUCURSAL->findText(QStringLiteral("S1"), Qt::MatchStartsWith));
        EXPECT_EQ(menu->ID_SUCURSAL().trimmed(), QStringLiteral("S1"));
        menu->Ejecuta_Opcion(QLatin1String(clave));
        QApplication::processEvents();
        auto* abierta = qobject_cast<Forma*>(menu->Forma_Abierta(QLatin1String(clave)));
        EXPECT_NE(abierta, nullptr);
        if (abierta) {
            auto* ventana_forma = qobject_cast<QMdiSubWindow*>(abierta->parentWidget());
            EXPECT_NE(ventana_forma, nullptr);
            if (ventana_forma) {
                EXPECT_TRUE(menu->Area->viewport()->rect().contains(ventana_forma->geometry()));
                EXPECT_EQ(Problemas_Ventana(menu->Area, ventana_forma), QStringList());
            }
            EXPECT_TRUE(abierta->Botones->isVisible());
            EXPECT_TRUE(abierta->rect().contains(QRect(abierta->Botones->mapTo(abierta, QPoint(0, 0)), abierta->Botones->size())));
        }
        EXPECT_FALSE(menu->SUCURSAL->isEnabled());
        EXPECT_TRUE(this->dialogos.Toma_Textos().isEmpty());
        Forma_Principal = nullptr;
        delete menu;
    }

    QTemporaryDir carpeta;
};
