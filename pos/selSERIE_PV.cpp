#include "pos/selSERIE_PV.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/db/OpcionesPV.h"
#include "frame/forms/Inicio.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>

selSERIE_PV::selSERIE_PV(QWidget* parent)
    : FormaSerie(QStringLiteral("selSERIE_PV"), QStringLiteral("Series"), QStringLiteral("PV"), parent)
{
    Derecho_Forma.clear();
    Reglas_Ticket = true;
    resize(Pixeles(12000), Pixeles(7500));
    Mantenimiento->resize(Pixeles(6200), Pixeles(6100));
    Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Lista&do"), QStringLiteral("D"));

    CODIGO_SUCURSAL = Agrega_Linea(QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("Sucursal :"));
    Agrega_Campos_Serie();
    FORMATO_FA = Agrega_Combo(QStringLiteral("FORMATO_FA"), QStringLiteral("Formato :"), {}, true);
    Agrega_Correlativos();
}

selSERIE_PV::~selSERIE_PV() = default;

void selSERIE_PV::Datos_seleccion()
{
    Define_Columnas_Serie();
    Define_Columna(QStringLiteral("FORMATO_FA"), QStringLiteral("Formato"), 2000, 0, QStringLiteral("C"), 20, 0);
    Orden_Lista = QStringLiteral("1");
}

void selSERIE_PV::Lee_Sucursal()
{
    Agrega_SQL(QStringLiteral("Select CODIGO_SUCURSAL, NOMBRE_SUCURSAL"));
    Agrega_SQL(QStringLiteral("  From PV_PARAMETRO"));
    const QList<QStringList> filas = Lee_Filas(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    sucursal_.clear();
    QString linea;
    if (!filas.isEmpty()) {
        sucursal_ = filas.constLast().at(0).trimmed();
        linea = sucursal_ + QStringLiteral(": ") + filas.constLast().at(1);
    }
    CODIGO_SUCURSAL->setText(linea);
}

void selSERIE_PV::Define_Sel()
{
    Lee_Sucursal();
    FormaCatalogo::Define_Sel();
    // The templates this workstation has, in the folder's order.
    FORMATO_FA->clear();
    for (const QString& archivo : QDir(Ruta_Reportes).entryList({QStringLiteral("Factura_*.rpt")}, QDir::Files, QDir::Unsorted))
        FORMATO_FA->addItem(archivo.chopped(4));
    FORMATO_FA->setCurrentIndex(-1);
    Define_Grid();
}

void selSERIE_PV::Refresh_data()
{
    Lee_Sucursal();
    FormaCatalogo::Refresh_data();
    Consulta_Registro();
}

QString selSERIE_PV::Literal_Sucursal() const { return Convierte_Texto_SQL(sucursal_); }

bool selSERIE_PV::Ultimo_Editable() const { return Lee_Opcion_PV(Opcion_PV::ULT); }

void selSERIE_PV::Muestra_Campos_Propios(ItemLista* item)
{
    // A template this workstation does not have shows none.
    Selecciona_Combo(FORMATO_FA, ListaRegistros::Celda(item, 4).trimmed(), true);
}

QString selSERIE_PV::Parametros_ABC()
{
    return FormaCatalogo::Parametros_ABC() + QStringLiteral(", p_codigo_sucursal => ") + Literal_Sucursal();
}

void selSERIE_PV::Opcion_Extra(const QString& clave)
{
    if (clave != QLatin1String("Listado")) return;
    Registros->setFocus();
    Dimensiona_Parametros(2);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + Literal_Empresa();
    Parametros_Reporte[1] = QStringLiteral("_sucursal=")
                            + Convierte_Texto_SQL(Sucursal_Actual());
    Ejecuta_Reporte(QStringLiteral("PV_SAT_Resolucion"), QString(), QStringLiteral("Resoluciones del punto de venta"),
                    QStringLiteral("P"), QString(), QStringLiteral("V"));
}
