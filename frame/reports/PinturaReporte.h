#pragma once
// The report engine's own (only its files include this): a run's pages, laid out from the
// template's bands over the rows, and painted on the preview, the printer, a PDF file or as text.
#include "frame/reports/DatosReporte.h"

#include <QImage>

#include <vector>

class QPagedPaintDevice;

namespace motor_reporte {

struct Celda {
    enum class Marca { Ninguna, Pagina, Paginas };
    int col = 0;
    int ancho = 1;
    int alto = 1;
    QString texto;
    Qt::Alignment alineacion = Qt::AlignLeft;
    bool negrita = false;
    bool raya = false;
    bool es_imagen = false;
    QImage imagen;
    Marca marca = Marca::Ninguna;
};

using LineaSalida = std::vector<Celda>;

struct Pagina {
    std::vector<LineaSalida> encabezado, cuerpo, pie;
};

// The pages of the last run.
class PinturaReporte {
public:
    // Lays the rows out in pages; false, with the reason, when the template leaves the body no room.
    bool Compone(const PlantillaReporte& p, DatosReporte& datos, QString& error);
    void Limpia() { paginas.clear(); }
    int Paginas() const { return static_cast<int>(paginas.size()); }
    QString Texto(const PlantillaReporte& p) const;
    bool Dibuja(const PlantillaReporte& p, QPagedPaintDevice& dispositivo) const;
    // The preview window over the pages, modal.
    void Muestra_Vista_Previa(const PlantillaReporte& p, const QString& titulo, Qt::WindowStates estado) const;

private:
    std::vector<Pagina> paginas;
    int lineas_pagina = 0;
};

}  // namespace motor_reporte
