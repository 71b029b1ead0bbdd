#pragma once
// Base of the suites that try a store catalogue: the demo store database with the tester as a
// store user and a second company, the form opened under a stand-in main window working in the
// demo company, and the check that KVL_PV's main window opens the form from its option.
#include "frame/forms/Inicio.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Posicion.h"
#include "pos/Opciones_PV.h"
#include "pos/frmMenu.h"
#include "tests/support/CabeVentana.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanasHijas.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

template <typename Forma>
class PruebaCatalogoTienda : public PruebaCatalogo<Forma> {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        PruebaBD::bd->Carga_Demostracion();
        PruebaBD::bd->Ejecuta(QStringLiteral(
            "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'Prueba', 'Catálogos');"
            "INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,"
            " DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
            " DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL) VALUES"
            " ('02', 'Segunda, S.A.', '2', 'S2', 'Tienda dos', 'D', 'T', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N');")
                                  .arg(PruebaBD::bd->Usuario()));
        Registra_Opciones_PV();
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        this->ventana.empresa = QStringLiteral("01");
        this->ventana.sucursal = QStringLiteral("01");
        Forma_Principal = &this->ventana;
    }
    // KVL_PV's main window opens the form for its option, as its only window.
    void Comprueba_Opcion(const char* clave, const char* nombre)
    {
        KVL_PV::frmMenu_PV menu;
        Forma_Principal = &menu;
        menu.Primera_Activacion();
        menu.show();
        menu.Ejecuta_Opcion(QLatin1String(clave));
        ASSERT_EQ(menu.Area->subWindowList().size(), 1) << clave;
        EXPECT_EQ(Forma_Hija(menu.Area->subWindowList().front())->objectName(), QLatin1String(nombre));
        menu.Area->closeAllSubWindows();
        Forma_Principal = &this->ventana;
        EXPECT_TRUE(this->dialogos.Toma_Textos().isEmpty());
    }
    // KVL_PV's main window on a 1024x768 screen opens the form for its option inside its work
    // area, with every button of the window in sight.
    void Comprueba_Area_Trabajo(const char* clave)
    {
        Borra_Configuracion(QStringLiteral("frmMenu"));
        KVL_PV::frmMenu_PV menu;
        Forma_Principal = &menu;
        menu.resize(1024, 768);
        menu.show();
        menu.Primera_Activacion();
        menu.Ejecuta_Opcion(QLatin1String(clave));
        QApplication::processEvents();
        ASSERT_EQ(menu.Area->subWindowList().size(), 1) << clave;
        QMdiSubWindow* ventana_forma = menu.Area->subWindowList().front();
        const QRect area = menu.Area->viewport()->rect();
        const auto texto = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
        };
        EXPECT_TRUE(area.contains(ventana_forma->geometry())) << clave << ": " << texto(ventana_forma->geometry()) << " en " << texto(area);
        EXPECT_EQ(Problemas_Ventana(menu.Area, ventana_forma), QStringList()) << clave;
        QWidget* forma_abierta = Forma_Hija(ventana_forma);
        for (auto* boton : forma_abierta->template findChildren<QAbstractButton*>()) {
            if (!boton->isVisibleTo(forma_abierta)) continue;
            EXPECT_TRUE(area.contains(QRect(boton->mapTo(menu.Area->viewport(), QPoint(0, 0)), boton->size())))
                << clave << ": " << boton->objectName().toStdString() << " " << boton->text().toStdString();
        }
        menu.Area->closeAllSubWindows();
        Forma_Principal = &this->ventana;
        EXPECT_TRUE(this->dialogos.Toma_Textos().isEmpty());
    }
    // Aceptar is refused: the message shown (none: only a beep), the focus on the field named
    // (when given), what the query reads as it was, and the form in its mode with its fields as
    // they were. Then Cancelar.
    void Comprueba_Rechazo(const char* que, const char* mensaje, const char* foco, const QString& consulta)
    {
        const QString antes = Valor(consulta), modo = this->forma->Mantenimiento->title();
        const QStringList campos = Textos_Detalle();
        this->Alt('R');
        EXPECT_EQ(this->dialogos.Toma_Textos(), mensaje ? QStringList{QString::fromUtf8(mensaje)} : QStringList()) << que;
        if (foco) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(foco)) << que;
        }
        EXPECT_EQ(Valor(consulta), antes) << que;
        EXPECT_EQ(this->forma->Mantenimiento->title(), modo) << que;
        EXPECT_EQ(Textos_Detalle(), campos) << que;
        this->Alt('L');
    }
    QStringList Textos_Detalle()
    {
        QStringList r;
        for (auto* c : this->forma->Mantenimiento->template findChildren<QLineEdit*>()) r << c->objectName() + QLatin1Char('=') + c->text();
        for (auto* c : this->forma->Mantenimiento->template findChildren<QPlainTextEdit*>())
            r << c->objectName() + QLatin1Char('=') + c->toPlainText();
        return r;
    }
    QString Valor(const QString& consulta) { return PruebaBD::bd->Valor(consulta); }
    void Ejecuta(const QString& sql) { PruebaBD::bd->Ejecuta(sql); }
};

// Every write to the table notes in T_LOTE_SOLO whether its statement began its transaction: a
// batch sent on its own does, one sent after a BEGIN does not. Lotes_Solos() reads "writes/all
// alone" ("3/true") and forgets them.
inline void Anota_Lotes(BaseDatosPrueba* bd, const QString& tabla)
{
    bd->Ejecuta(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS T_LOTE_SOLO (SOLO boolean); GRANT SELECT, INSERT ON T_LOTE_SOLO TO kvl_usuario_tienda, kvl_administrador;"
        "CREATE OR REPLACE FUNCTION t_lote_solo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "INSERT INTO T_LOTE_SOLO VALUES (statement_timestamp() = transaction_timestamp()); RETURN NULL; END $$;"
        "CREATE TRIGGER T_LOTE_SOLO AFTER INSERT OR UPDATE OR DELETE ON %1 FOR EACH STATEMENT EXECUTE FUNCTION t_lote_solo();")
                    .arg(tabla));
}

inline QString Lotes_Solos(BaseDatosPrueba* bd)
{
    const QString r = bd->Valor(QStringLiteral("SELECT count(*) || '/' || coalesce(bool_and(SOLO)::text, '') FROM T_LOTE_SOLO"));
    bd->Ejecuta(QStringLiteral("TRUNCATE T_LOTE_SOLO"));
    return r;
}
