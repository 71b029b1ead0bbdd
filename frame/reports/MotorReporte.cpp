#include "frame/reports/MotorReporte.h"

#include "frame/db/Conexion.h"
#include "frame/reports/DatosReporte.h"
#include "frame/reports/PinturaReporte.h"
#include "frame/reports/PlantillaReporte.h"
#include "frame/ui/Sistema.h"

#include <QFileInfo>

namespace motor_reporte {

// The shared result of the last query belongs to the caller: a report leaves it as it found it.
struct Guarda_Resultado {
    ResultadoBD copia = Resultado_BD();
    ~Guarda_Resultado() { Resultado_BD() = copia; }
};

}  // namespace motor_reporte

// The template, the rows and the pages of the last run.
struct ControlReporte::Privado {
    std::shared_ptr<motor_reporte::PlantillaReporte> plantilla;
    motor_reporte::DatosReporte datos;
    motor_reporte::PinturaReporte pintura;
};

ControlReporte::ControlReporte() : d(std::make_unique<Privado>()) {}

ControlReporte::~ControlReporte() = default;

bool ControlReporte::Ejecuta()
{
    RecordsRead = 0;
    d->pintura.Limpia();
    d->plantilla.reset();
    const QString nombre = QFileInfo(ReportFileName).completeBaseName();
    if (!d->datos.Abre_Fuente(Connect, nombre)) return false;
    QString error;
    std::shared_ptr<motor_reporte::PlantillaReporte> plantilla = motor_reporte::PlantillaReporte::Lee(ReportFileName, error);
    if (!plantilla) {
        Muestra_Error(error);
        return false;
    }
    d->plantilla = plantilla;
    bool compuesto = false;
    {
        motor_reporte::Guarda_Resultado guarda;
        Cursor_Espera espera;
        compuesto = d->datos.Aplica_Formulas(*plantilla, Formulas, error) && d->datos.Lee_Datos(*plantilla, *this, error)
            && d->pintura.Compone(*plantilla, d->datos, error);
    }
    // The pages hold everything: a capture file is not kept open.
    d->datos.Cierra_Fuente();
    if (!compuesto) {
        d->pintura.Limpia();
        if (!error.isEmpty()) Muestra_Error(error);
        return false;
    }
    RecordsRead = d->datos.Total_Filas();

    if (Destination == Destino_Reporte::Ventana) {
        // An empty report has nothing to preview; the caller tells the user so.
        if (RecordsRead == 0) return true;
        d->pintura.Muestra_Vista_Previa(*plantilla, WindowTitle, WindowState);
        return true;
    }

    return Imprime_En_Impresora(WindowTitle, [this](QPagedPaintDevice& dispositivo) { return Dibuja(dispositivo); });
}

QString ControlReporte::Texto() const
{
    if (!d->plantilla) return {};
    return d->pintura.Texto(*d->plantilla);
}

int ControlReporte::Paginas() const { return d->pintura.Paginas(); }

bool ControlReporte::Dibuja(QPagedPaintDevice& dispositivo) const
{
    return d->plantilla && d->pintura.Dibuja(*d->plantilla, dispositivo);
}

ControlReporte& Control_Reporte_Programa()
{
    static ControlReporte control;
    return control;
}
