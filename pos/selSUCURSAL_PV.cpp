#include "pos/selSUCURSAL_PV.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "masters/PuntosVenta.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString Sin_Moneda_Base = QStringLiteral(
    "Se detectó que no ha especificado moneda base, POR FAVOR INDIQUE CUAL DE LAS EXISTENTES ES LA BASE");

}  // namespace

struct selSUCURSAL_PV::Privado {
    QLineEdit* codigo = nullptr;
    QPlainTextEdit* nombre = nullptr;
    QGroupBox* frmPUNTOS_VENTA = nullptr;
    PuntosVenta* puntos = nullptr;
    // The company the form shows, the one of its opening or of the main window's last change:
    // every statement names it, so nothing is written under a company the form does not show.
    QString empresa;
    bool cerrando = false;

    QString Literal_Empresa() const { return Convierte_Texto_SQL(empresa); }
    void Lee_Moneda_Base()
    {
        Agrega_SQL(QStringLiteral("Select MONEDA_BASE From PV_PARAMETRO"));
        puntos->moneda_base = Obtiene_Valor(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa()).trimmed();
    }
};

selSUCURSAL_PV::selSUCURSAL_PV(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selSUCURSAL_PV"), QStringLiteral("Puntos de venta en sucursal"), parent),
      d(std::make_unique<Privado>())
{
    resize(Pixeles(11100), Pixeles(6900));
    Mantenimiento->setGeometry(Pixeles(3810), Pixeles(870), Pixeles(7155), Pixeles(6045));
    // The store's forms test no right of their own: the main window decides who opens them.
    Derecho_Forma.clear();
    // The branch is the store's own: it is neither added nor deleted here.
    for (const char* clave : {"Agregar", "Eliminar"}) delete Boton_Barra(Opciones, QLatin1String(clave));

    d->codigo = Agrega_Clave(QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("Código :"), 5);
    d->nombre = Agrega_Multilinea(QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("Nombre :"), 80, false);

    d->frmPUNTOS_VENTA = new QGroupBox(QStringLiteral("Puntos de venta"), Mantenimiento);
    d->frmPUNTOS_VENTA->setObjectName(QStringLiteral("frmPUNTOS_VENTA"));
    auto* capa_puntos = new QVBoxLayout(d->frmPUNTOS_VENTA);
    PuntosVenta::Definicion definicion;
    definicion.familia = QStringLiteral("PV");
    definicion.columnas = QStringList{QStringLiteral("CODIGO_PUNTO_VENTA"), QStringLiteral("TIPO_PUNTO_VENTA"),
                                      QStringLiteral("CODIGO_SERIE"), QStringLiteral("NOMBRE_PC"),
                                      QStringLiteral("RESPONSABLE_PUNTO_VENTA")};
    definicion.ancho_moneda = QStringLiteral("11.875");
    definicion.ancho_descripcion = QStringLiteral("16.125");
    definicion.empresa = [this] { return d->Literal_Empresa(); };
    definicion.sucursal = [this] { return Convierte_Texto_SQL(d->codigo->text()); };
    definicion.acomoda = [this] { Form_Resize(); };
    d->puntos = new PuntosVenta(std::move(definicion), this, d->frmPUNTOS_VENTA, Mantenimiento);
    PUNTO = d->puntos->PUNTO;
    GAVETA = d->puntos->GAVETA;
    frmGAVETA = d->puntos->frmGAVETA;
    capa_puntos->addWidget(PUNTO);
    Agrega_Detalle(d->frmPUNTOS_VENTA, true);
    Agrega_Detalle(frmGAVETA, false);
    Agrega_Nota(QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea"));
}

selSUCURSAL_PV::~selSUCURSAL_PV() = default;

void selSUCURSAL_PV::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("PV_PARAMETRO");
    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("Código"), 675, 0, QStringLiteral("C"), 5, 0);
    Define_Columna(QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("Nombre"), 3000, 0, QStringLiteral("C"), 80, 0);
    Orden_Lista = QStringLiteral("1");
}

void selSUCURSAL_PV::Define_Sel()
{
    d->empresa = Empresa_Actual();
    d->Lee_Moneda_Base();
    FormaCatalogo::Define_Sel();
    Define_Grid();
}

QString selSUCURSAL_PV::Cond_seleccion() { return QStringLiteral("CODIGO_EMPRESA = ") + d->Literal_Empresa(); }

void selSUCURSAL_PV::Refresh_data()
{
    d->empresa = Empresa_Actual();
    d->Lee_Moneda_Base();
    if (d->puntos->moneda_base.isEmpty()) {
        Muestra_Error(Sin_Moneda_Base);
        // The main window closes the forms so marked once it has told them all.
        d->cerrando = true;
        setProperty("Tag", QStringLiteral("*"));
        return;
    }
    Define_Grid();
    FormaCatalogo::Refresh_data();
    Consulta_Registro();
}

void selSUCURSAL_PV::showEvent(QShowEvent* evento)
{
    FormaCatalogo::showEvent(evento);
    // The drawers propose the base currency: without one the form cannot be used.
    if (!d->puntos->moneda_base.isEmpty() || d->cerrando) return;
    d->cerrando = true;
    Muestra_Error(Sin_Moneda_Base);
    QTimer::singleShot(0, this, [this] { Cierra_Forma(this); });
}

void selSUCURSAL_PV::Define_Grid()
{
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Código"), QStringLiteral("5"), false, QStringLiteral("T"), false, QStringLiteral("5"),
                        QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Función"), QStringLiteral("11.25"), false, QStringLiteral("C"), false, {},
                        QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Serie"), QStringLiteral("5.5"), false, QStringLiteral("C"), false, {},
                        QStringLiteral("0"), false, false, {}, QStringLiteral("1"), false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("PC Asignada"), QStringLiteral("17.75"), false, QStringLiteral("T"), false,
                        QStringLiteral("30"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Responsable"), QStringLiteral("30"), false, QStringLiteral("T"), false,
                        QStringLiteral("80"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(PUNTO, objectName(), false, false, true, false, false, true, true, 0);

    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("P"), QStringLiteral("Pedidos"));
    Agrega_Item_Combo(QStringLiteral("F"), QStringLiteral("Facturación"));
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Ambos"));
    Asigna_Lista_Combo(PUNTO, 2, true, 0, false);

    // Without series the column offers none, and a new point cannot be completed.
    Asigna_Lista_Combo(PUNTO, 3, true, 0, true);
    Agrega_SQL(QStringLiteral("Select rtrim(CODIGO_SERIE), DESCRIPCION_SERIE"));
    Agrega_SQL(QStringLiteral("  From PV_SERIE"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + d->Literal_Empresa());
    Agrega_SQL(QStringLiteral(" Order By CODIGO_SERIE"));
    Llena_Combo_Consulta(PUNTO, 3, true);

    GAVETA->Asigna_MaxCols(0);
    GAVETA->Asigna_MaxRows(0);
}

void selSUCURSAL_PV::Lee_Puntos() { d->puntos->Lee_Puntos(true); }

void selSUCURSAL_PV::Limpiar()
{
    // No branch of another company stays in sight.
    d->codigo->clear();
    d->nombre->clear();
    d->puntos->Sin_Foco();
    Limpia_Grid(PUNTO);
}

void selSUCURSAL_PV::Registros_ItemClick(ItemLista* item)
{
    if (Registros->Total_Filas() == 0) Limpiar();
    else FormaCatalogo::Registros_ItemClick(item);
    Lee_Puntos();
}

void selSUCURSAL_PV::Habilita_Detalle()
{
    // The grids can be browsed in every mode; only modify mode lets the user type into them.
    Mantenimiento->setEnabled(true);
    Habilita_Campos();
    d->puntos->Bloquea(Modo_Forma != 3);
    Botones->setEnabled(Modo_Forma != 4);
}

void selSUCURSAL_PV::Habilita_Campos()
{
    d->codigo->setEnabled(false);
    d->nombre->setEnabled(false);
}

QWidget* selSUCURSAL_PV::Campo_Foco_Modificar() const { return PUNTO; }

bool selSUCURSAL_PV::Valida_Campos()
{
    // Every row is checked before anything is written.
    d->puntos->Termina_Edicion();
    return d->puntos->Valida_Puntos() && d->puntos->Valida_Gavetas();
}

bool selSUCURSAL_PV::Graba()
{
    // Inside the save's one transaction: the points, then the drawers of the point shown.
    d->puntos->grabando = true;
    const bool ok = d->puntos->Graba_Puntos() && d->puntos->Graba_Gaveta();
    d->puntos->grabando = false;
    return ok;
}

void selSUCURSAL_PV::Despues_Grabar() { Lee_Puntos(); }

void selSUCURSAL_PV::Form_Resize()
{
    Coloca_Barra(Opciones, this);
    Ajusta_Proporcion(this, QStringLiteral("H"));
    if (d && d->puntos) d->puntos->Coloca_Codigo();
}

void selSUCURSAL_PV::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    Guarda_Anchos_Grid(PUNTO, objectName(), true);
    Guarda_Anchos_Grid(GAVETA, objectName() + QStringLiteral("-GAVETAS"), true);
}
