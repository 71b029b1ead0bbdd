#include "offline/frmMenu_INF.h"

#include "frame/db/ArchivoINI.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Login.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "labels/DisenoEtiquetas.h"
#include "offline/ConfiguracionINF.h"
#include "offline/manPARAM_INF.h"
#include "offline/manTOMA_FISICA.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

const char* const Grupo_Inventario = "TB_INVENTARIO";

std::vector<VentanaPrincipal::Opcion> Opciones_INF()
{
    const char* inv = Grupo_Inventario;
    return {
        {.clave = "B_ETIQUETA", .titulo = "Diseño etiqueta", .ayuda = "Etiquetas con impresoras DATAMAX", .grupo = inv},
        {.clave = "B_ETIQUETA_OTRAS", .titulo = "Diseño etiqueta", .ayuda = "Etiquetas con otras impresoras", .grupo = inv},
        {.clave = "B_ETIQUETA_TSC", .titulo = "Diseño etiqueta", .ayuda = "Etiquetas con impresoras TSC", .grupo = inv},
        {.clave = "B_PARAMETRO", .titulo = "Configuración", .ayuda = "Configuración", .grupo = inv, .forma = true},
        {.clave = "B_TOMA", .titulo = "Toma física", .ayuda = "Registro de la toma física", .grupo = inv, .forma = true},
        {.clave = "B_TOMA_REPORTE", .titulo = "Reporte toma física", .ayuda = "Reporte toma física", .grupo = inv},
    };
}

}  // namespace

void Registra_Opciones_INF()
{
    VentanaPrincipal::Registra_Opcion(QStringLiteral("B_PARAMETRO"), [] { return new manPARAM_INF; });
    VentanaPrincipal::Registra_Opcion(QStringLiteral("B_TOMA"), [] { return new manTOMA_FISICA; });
}

frmMenu_INF::frmMenu_INF(QWidget* parent) : VentanaPrincipal({{Grupo_Inventario, "Inventario"}}, Opciones_INF(), parent)
{
    setWindowTitle(QStringLiteral("Transacción OFF-LINE (frmMENU)"));
    Construye_Bandas();
    QMenu* inventario = Agrega_Menu(nullptr, QStringLiteral("PM_INVENTARIO"), QStringLiteral("&Inventario"));
    inventario->menuAction()->setObjectName(QStringLiteral("MB_INVENTARIO"));
    Llena_Menu(inventario, Grupo_Inventario);
    menuBar()->addSeparator();
    Agrega_Accion(QStringLiteral("MB_SALIR"), QStringLiteral("Salir del sistema"));
}

frmMenu_INF::~frmMenu_INF()
{
    // The forms that go with it must not reach back into a window half gone.
    if (Forma_Principal == this) Forma_Principal = nullptr;
}

void frmMenu_INF::Form_Load()
{
    // The caption and the placement, without company selectors or a kept bar.
    Termina_Construccion(false);
    Lee_Configuracion_INI();
}

void frmMenu_INF::Lee_Configuracion_INI()
{
    // This program never writes KVL.ini: a program with a login does, with its defaults.
    const auto valores = Lee_Archivo_INI();
    if (!valores) {
        Muestra_Error(QStringLiteral("Se detectó que no ha configurado la información general del programa (KVL.Ini). Utilice "
                                     "primero algún programa que tenga conectividad con la Base de datos (Ej. KVL_IN.Exe)"));
        Cierra_Programa();
        return;
    }
    if (valores->ACC) DSN_BD = *valores->ACC;
    if (valores->CRD) Ruta_Reportes = *valores->CRD;
    Tag = Lee_DSN_Access().isEmpty() ? QStringLiteral("*") : QString();
}

QString frmMenu_INF::DProd(const QString& producto) const
{
    Q_UNUSED(producto);
    return QStringLiteral("5");
}

bool frmMenu_INF::Opcion_Sin_Empresa(const QString& clave) const
{
    Q_UNUSED(clave);
    return true;
}

void frmMenu_INF::Primera_Activacion()
{
    if (!primera_activacion_) return;
    primera_activacion_ = false;
    if (Tag == QLatin1String("*")) close();
}

bool frmMenu_INF::Ejecuta_Propia(const QString& clave)
{
    if (clave == QLatin1String("B_ETIQUETA")) {
        Abre_Diseno_Datamax(this);
    } else if (clave == QLatin1String("B_ETIQUETA_OTRAS")) {
        Abre_Diseno_Otra(this);
    } else if (clave == QLatin1String("B_ETIQUETA_TSC")) {
        Abre_Diseno_Tsc(this);
    } else if (clave == QLatin1String("B_TOMA")) {
        // The count takes the new-product text when it opens; an open count only comes forward.
        Intercambio intercambio;
        if (!Forma_Abierta(clave)) Apila_Valor(Texto_Nuevo_Producto_INF);
        Abre_Forma(clave);
    } else if (clave == QLatin1String("B_TOMA_REPORTE")) {
        Imprime_reporte_acc();
    } else {
        return false;
    }
    return true;
}

void frmMenu_INF::Imprime_reporte_acc()
{
    const QString archivo = Archivo_Toma_Configurado();
    if (archivo.trimmed().isEmpty() || !QFileInfo(archivo).isFile()) {
        Muestra_Error(QStringLiteral("Debe definir archivo para la toma física. DEFINALO EN LA OPCION DE CONFIGURACION"));
        return;
    }
    const QString conexion = QStringLiteral("DSN=") + DSN_BD + QStringLiteral(";DBQ=<CRWDC>DBQ=") + archivo;
    const QString nombre = Separa_Ruta(archivo, false, false, true).trimmed();
    Dimensiona_Parametros(2);
    Parametros_Reporte[0] = QStringLiteral("_archivo=") + Convierte_Texto_SQL(nombre);
    Parametros_Reporte[1] = QStringLiteral("_desc_nuevo_prod=") + Convierte_Texto_SQL(Texto_Nuevo_Producto_INF);
    Ejecuta_Reporte(QStringLiteral("IN_Toma_Fisica"), QString(), QStringLiteral("Detalle toma física"), QStringLiteral("P"), conexion,
                    QStringLiteral("V"));
}

void frmMenu_INF::Salir()
{
    if (Tag == QLatin1String("*")) {
        Cierra_Programa();
        return;
    }
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de apagar el sistema?"), false) != Boton_Si) return;
    Guarda_Posicion(this);
    Cierra_Programa();
}
