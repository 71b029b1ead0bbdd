/*
 * Lets a user be given access to companies, as an extra detail of the user form in FormaUsuarios.
 * The list is filled from the active companies, and LeeData then marks those stored for the login
 * shown. Marks reach GN_USUARIO_EMPRESA by two paths: Graba_USR_EMP rewrites the user's rows as
 * part of a save, while clearing a box by hand deletes one row at once, after a question. Code
 * that sets marks itself blocks the list's signals first, because itemChanged leads to
 * EMPRESA_ItemCheck, which asks and deletes.
 */
#include "general/selUSUARIO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/frmMenu.h"
#include "general/selACCESO_GEN.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

using KVL_GN::frmMenu_GN;

// Plain pointers: both widgets belong to their Qt parents, which delete them.
struct selUSUARIO::Privado {
    QGroupBox* frmUSR_EMP = nullptr;
    ListaRegistros* EMPRESA = nullptr;
};

selUSUARIO::selUSUARIO(QWidget* parent)
    : FormaUsuarios(QStringLiteral("selUSUARIO"), QStringLiteral("GN_USUARIO"), parent), d(std::make_unique<Privado>())
{
    resize(width(), Pixeles(8700));
    Agrega_Derechos({
        {"PERMITE_ADM", "Administración de catálogos"},
        {"PERMITE_OPE", "Registro de documentos"},
        {"PERMITE_AUT", "Autorización de documentos"},
        {"PERMITE_IMP", "Reimpresión de documentos"},
        {"PERMITE_COS", "Visualización de costos en productos"},
    });

    d->frmUSR_EMP = new QGroupBox(QStringLiteral("       Empresas disponibles"), Mantenimiento);
    d->frmUSR_EMP->setObjectName(QStringLiteral("frmUSR_EMP"));
    auto* empresas = new QVBoxLayout(d->frmUSR_EMP);
    d->EMPRESA = new ListaRegistros(d->frmUSR_EMP);
    d->EMPRESA->setObjectName(QStringLiteral("EMPRESA"));
    d->EMPRESA->setAccessibleName(QStringLiteral("Empresas disponibles"));
    empresas->addWidget(d->EMPRESA);
    Agrega_Detalle(d->frmUSR_EMP, true);
    // itemChanged fires for every column; the check box sits in column 0, so changes elsewhere are
    // passed over.
    connect(d->EMPRESA, &ListaRegistros::itemChanged, this, [this](ItemLista* item, int columna) {
        if (columna == 0) EMPRESA_ItemCheck(item);
    });

    // Opcion_Extra compares its key with this same "Opcion", so the two strings must change
    // together.
    Agrega_Opcion(QStringLiteral("Opcion"), QStringLiteral("&X Opción"), QStringLiteral("X"));
    // A company added, changed or removed while the form is open shows in its list at once.
    if (auto* menu = dynamic_cast<frmMenu_GN*>(Forma_Principal))
        connect(menu, &frmMenu_GN::Empresas_Cambiadas, this, [this] { Actualiza_empresas(); });
}

// Defined here because unique_ptr needs the complete Privado to delete it, and the header only
// declares the struct.
selUSUARIO::~selUSUARIO() = default;

void selUSUARIO::showEvent(QShowEvent* evento)
{
    FormaCatalogo::showEvent(evento);
    // The picture list of the toolbar exists once the form has loaded.
    Asigna_Imagen_Boton(Opciones, 11, QStringLiteral("CUSTOM1"));
}

// Filled once per load, after the list headers.
void selUSUARIO::Llena_Combos() { Llena_empresas(); }

void selUSUARIO::Llena_empresas()
{
    // An unchecked item that changes during the fill would look to EMPRESA_ItemCheck like access
    // being withdrawn.
    QSignalBlocker bloqueo(d->EMPRESA);
    Agrega_SQL(QStringLiteral("SELECT CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_EMPRESA"));
    Agrega_SQL(QStringLiteral("  FROM GN_EMPRESA"));
    Agrega_SQL(QStringLiteral(" WHERE ESTADO_EMPRESA = 'A'"));
    // In key order, as the original server returned the rows of its keyed table.
    Llena_Lista_Marcable(d->EMPRESA, {{QStringLiteral("Código"), 990}, {QStringLiteral("Nombre"), 3000}},
                         QStringLiteral(" ORDER BY CODIGO_EMPRESA"));
}

// With E01 and E02 marked and E02 now inactive, the new list holds no E02 and E01 gets its mark
// back.
void selUSUARIO::Actualiza_empresas()
{
    // The marks the user has set and not yet saved stay on the companies still listed.
    QStringList marcadas;
    for (int i = 1; i <= d->EMPRESA->Total_Filas(); ++i)
        if (d->EMPRESA->Item(i)->checkState(0) == Qt::Checked) marcadas << d->EMPRESA->Item(i)->text(0);
    Llena_empresas();
    // The block inside Llena_empresas ended when it returned, so restoring the marks needs its
    // own.
    QSignalBlocker bloqueo(d->EMPRESA);
    for (int i = 1; i <= d->EMPRESA->Total_Filas(); ++i)
        if (marcadas.contains(d->EMPRESA->Item(i)->text(0))) d->EMPRESA->Item(i)->setCheckState(0, Qt::Checked);
}

// ---------------------------------------------------------------------------------------------
// Modes and the detail

void selUSUARIO::Habilita_Campos()
{
    FormaUsuarios::Habilita_Campos();
    // Mode 2 is the deletion (Graba_USR_EMP removes rows there and inserts none), so the marks
    // can't be changed in it.
    d->frmUSR_EMP->setEnabled(Modo_Forma != 2);
}

void selUSUARIO::Limpiar()
{
    FormaUsuarios::Limpiar();
    // Without the block, clearing a marked company here would ask whether to remove the user's
    // access.
    QSignalBlocker bloqueo(d->EMPRESA);
    for (int i = 1; i <= d->EMPRESA->Total_Filas(); ++i) d->EMPRESA->Item(i)->setCheckState(0, Qt::Unchecked);
}

void selUSUARIO::LeeData()
{
    Lee_Derechos();
    const QString usuario = Convierte_Texto_SQL(Login());

    // Set from code: no question is asked.
    QSignalBlocker bloqueo(d->EMPRESA);
    // Cleared before the query, so that the previous user's marks don't remain if it fails and the
    // method returns early.
    for (int i = 1; i <= d->EMPRESA->Total_Filas(); ++i) d->EMPRESA->Item(i)->setCheckState(0, Qt::Unchecked);
    Agrega_SQL(QStringLiteral("SELECT CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("  FROM GN_USUARIO_EMPRESA"));
    if (!Abre_Consulta(QStringLiteral(" WHERE USUARIO = ") + usuario)) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        const QString codigo = Formatea_Campo(1);
        // A company that is not active has no item: passed over.
        for (int i = 1; i <= d->EMPRESA->Total_Filas(); ++i) {
            ItemLista* item = d->EMPRESA->Item(i);
            if (item->text(0) == codigo) {
                item->setCheckState(0, Qt::Checked);
                break;
            }
        }
    }
}

// The box has already changed when this runs, so a refusal or a failed delete has to put the mark
// back. Marking a box writes nothing here; its row waits for Graba_USR_EMP.
void selUSUARIO::EMPRESA_ItemCheck(ItemLista* item)
{
    if (!item || item->checkState(0) == Qt::Checked) return;
    const QString pregunta = QStringLiteral("Esta seguro de eliminar el acceso del usuario: ") + USUARIO->text().trimmed()
        + QStringLiteral(" a la empresa: ") + item->text(0) + QStringLiteral(" ?");
    if (Muestra_Confirmacion(pregunta, false) == Boton_Si) {
        Agrega_SQL(QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA"));
        Agrega_SQL(QStringLiteral(" WHERE USUARIO = ") + Convierte_Texto_SQL(Login()));
        if (Ejecuta_SQL(QStringLiteral("   AND CODIGO_EMPRESA = ") + Convierte_Texto_SQL(item->text(0)))) return;
    }
    QSignalBlocker bloqueo(d->EMPRESA);
    item->setCheckState(0, Qt::Checked);
}

void selUSUARIO::Opcion_Extra(const QString& clave)
{
    if (clave != QLatin1String("Opcion")) return;
    {
        // The enclosing block destroys the modal form before LeeData runs, which replaces the
        // marks shown, unsaved ones included, with those stored.
        selACCESO_GEN forma(this);
        Dialogos().Ejecuta_Modal(forma);
    }
    LeeData();
}

// ---------------------------------------------------------------------------------------------
// The save

bool selUSUARIO::Elimina_usuario()
{
    // The connected login is turned away before the base class starts on the deletion.
    const QString login = Login();
    if (login == Usuario_BD) {
        Muestra_Error(QStringLiteral("No puede eliminar el usuario con el que está conectado: ") + login
                      + QStringLiteral(", INGRESE AL SISTEMA CON OTRO USUARIO PARA ELIMINARLO."));
        return false;
    }
    return FormaUsuarios::Elimina_usuario();
}

// Rows are replaced, not compared: in mode 3 with two companies marked, one DELETE is followed by
// two INSERTs. Mode 1 only inserts and mode 2 only deletes. The first statement that fails ends
// the method with false.
bool selUSUARIO::Graba_USR_EMP()
{
    const QString usuario = Convierte_Texto_SQL(Login());
    if (Modo_Forma == 2 || Modo_Forma == 3) {
        Agrega_SQL(QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA"));
        if (!Ejecuta_SQL(QStringLiteral(" WHERE USUARIO = ") + usuario)) return false;
    }
    if (Modo_Forma == 1 || Modo_Forma == 3) {
        for (int i = 1; i <= d->EMPRESA->Total_Filas(); ++i) {
            const ItemLista* item = d->EMPRESA->Item(i);
            if (item->checkState(0) != Qt::Checked) continue;
            Agrega_SQL(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA"));
            Agrega_SQL(QStringLiteral("     ( USUARIO"));
            Agrega_SQL(QStringLiteral("     , CODIGO_EMPRESA)"));
            Agrega_SQL(QStringLiteral("SELECT ") + usuario);
            if (!Ejecuta_SQL(QStringLiteral("     , ") + Convierte_Texto_SQL(item->text(0)))) return false;
        }
    }
    return true;
}
