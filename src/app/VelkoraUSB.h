/* The device library's 16 entry points, as the program, the simulated sensor and any
   replacement library see them. Plain C so that a library in any language can match it. */
#ifndef VELKORA_USB_H
#define VELKORA_USB_H

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Answers of the radio module: a caller-owned, zero-filled buffer of this many UTF-16 units. */
#define VELKORA_ANSWER_CAPACITY 256
/* VELKORA_BTMakeAcquisition fills nine 16-bit values; 0-5 are the sample. */
#define VELKORA_SAMPLE_WORDS 9

/* The platform's Bluetooth component, handed through untouched. */
typedef void* VelkoraBTHandle;

/* The dialog's sensor list: the library fills and reads it only through these callbacks.
   Texts are zero-terminated UTF-16; rows count from 0. */
typedef struct VelkoraSensorListOps {
    void (*Clear)(void* list);
    void (*AddRow)(void* list, const char16_t* name, const char16_t* services, const char16_t* state,
                   const char16_t* index, const char16_t* channel, const char16_t* address);
    int32_t (*RowCount)(void* list);
    int32_t (*RowChecked)(void* list, int32_t row); /* 1 when the row's box is ticked */
    int32_t (*SelectedRow)(void* list);             /* -1 when no row is selected */
} VelkoraSensorListOps;

typedef struct VelkoraSensorList {
    void* Handle;
    const VelkoraSensorListOps* Ops;
} VelkoraSensorList;

/* Results are returned for completeness; the program never examines them. */
typedef int32_t (*VELKORA_InitBoard_t)(int32_t* boardStatus);
typedef int32_t (*VELKORA_CloseBoard_t)(int32_t* boardStatus);
typedef int32_t (*VELKORA_GetSerialNumber_t)(int32_t* boardStatus, int32_t* serialNumber);
typedef int32_t (*VELKORA_USBUARTComm_t)(int32_t* boardStatus, const char16_t* command,
                                         char16_t* answer, int32_t answerCapacity);
typedef int32_t (*VELKORA_BTListTeskDevices_t)(int32_t* btStatus, VelkoraBTHandle bt,
                                               const VelkoraSensorList* list);
typedef int32_t (*VELKORA_BTConnectTeskDevices_t)(int32_t* btStatus, const VelkoraSensorList* list);
typedef int32_t (*VELKORA_BTChangeSocket_t)(int32_t* btStatus, const VelkoraSensorList* list);
typedef int32_t (*VELKORA_SetBTTimeStep_t)(int32_t* boardStatus, int32_t ticks); /* ms × 625 */
typedef int32_t (*VELKORA_SetBTAcqNbPts_t)(int32_t* boardStatus, int32_t pointCount);
typedef int32_t (*VELKORA_BTRefresh_t)(int32_t* boardStatus);
typedef int32_t (*VELKORA_BTStartAcquisition_t)(int32_t* boardStatus);
typedef int32_t (*VELKORA_SRAM_StartAcquisition_t)(int32_t* boardStatus);
typedef int32_t (*VELKORA_SRAM_GetAcquisition_t)(int32_t* boardStatus);
/* streaming: 1 live, 0 memory read-back. Returns once sample *index exists. */
typedef int32_t (*VELKORA_BTMakeAcquisition_t)(int32_t* boardStatus, int32_t* index, int32_t* pointCount,
                                               int32_t* streaming, int16_t* buffer);
typedef int32_t (*VELKORA_BT_StopAcquisition_t)(int32_t* boardStatus);
typedef int32_t (*VELKORA_BTSetSPIRegister_t)(int32_t* boardStatus, int32_t four, uint8_t reg, uint8_t value);

#ifdef __cplusplus
}
#endif

#endif
